/*
 * Builds a Gameplay run and checks how its ground is laid, one segment every 111 units. The middle
 * tests call the newest segment's trigger directly: a firing lays one segment ahead, destroys the
 * piece its previousGround points to and uses the trigger up. The last two drop a physical cart
 * into the first trigger, so real contacts do the firing. Results are read back from the ground
 * manager's segment list and from InstantiateAtX, the x where the next segment will go.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalogue/stages.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/terrain_shape.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "terrain/ground_manager.hpp"
#include "terrain/instantiate_new_ground.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// A Gameplay run whose chain is advanced by hand, trigger by trigger.
struct Chain {
    test::TestEngine t;
    GameAssets assets;
    GroundManager* ground = nullptr;

    // The stage is stored before the load, and the template list is cut inside the scene builder,
    // so both are in place when the ground starts. With templates at 0 the list keeps its full
    // length.
    explicit Chain(const char* stage = "hills", int templates = 0) {
        t.prefs.SetString(key::stage, stage);
        t.load("Gameplay", [this, templates](Scene& s) {
            buildGameplayScene(s, assets);
            auto* g = s.find("MAIN")->get<GroundManager>();
            if (templates > 0) g->groundTemplates.resize(static_cast<size_t>(templates));
        });
        ground = t.scene().find("MAIN")->get<GroundManager>();
        t.frames(1);
    }
    // Returns a copy, so a list taken before a firing is out of date after it and has to be
    // fetched again.
    std::vector<SceneObject*> segments() { return ground->segments(); }
    SceneObject* newest() { return segments().back(); }
    InstantiateNewGround* triggerOf(SceneObject* seg) { return seg->getInChildren<InstantiateNewGround>(); }
    // Fires the trigger of `seg` as a collider entering it would, then ends the frame.
    void fire(SceneObject* seg) {
        auto* trig = triggerOf(seg);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(trig, nullptr);
        // The entering collider is not looked at; any will do.
        trig->onTriggerContact(*t.scene().getAll<Collider>().front());
        t.frames(1);
    }
};

TEST(GroundChain, TheFirstSegmentLiesAtZeroAndPointsBackToTheStarter) {
    Chain c;
    auto segs = c.segments();
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0]->position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(segs[0]->name(), c.ground->groundTemplates[0]->name());
    EXPECT_EQ(c.triggerOf(segs[0])->previousGround, c.t.scene().find("Starter"));
    EXPECT_EQ(c.triggerOf(segs[0])->manager, c.ground);
    EXPECT_EQ(c.ground->InstantiateAtX, 111);
}

TEST(GroundChain, EachFiringLaysOneAheadAndRemovesTheOneBehind) {
    Chain c;
    SceneObject* first = c.segments()[0];
    c.fire(first);
    EXPECT_EQ(c.t.scene().find("Starter"), nullptr) << "the first firing destroys the Starter";
    auto segs = c.segments();
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0], first);
    EXPECT_EQ(segs[1]->position(), (Vec3{111, 0, 0}));
    EXPECT_EQ(c.triggerOf(first), nullptr) << "a trigger goes when it fires";
    EXPECT_EQ(c.triggerOf(segs[1])->previousGround, first);
    EXPECT_EQ(c.ground->InstantiateAtX, 222);

    SceneObject* second = segs[1];
    // This firing destroys the first segment, so the pointer to it must not be used from here on.
    c.fire(second);
    segs = c.segments();
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0], second);
    EXPECT_EQ(segs[1]->position(), (Vec3{222, 0, 0}));
    EXPECT_EQ(c.ground->InstantiateAtX, 333);
    // The nth firing lays its segment at 111 * n: the third at 333, the sixth at 666.
    for (int n = 3; n <= 6; ++n) {
        c.fire(c.newest());
        segs = c.segments();
        ASSERT_EQ(segs.size(), 2u);
        EXPECT_EQ(segs[1]->position().x, 111.0f * static_cast<float>(n));
    }
}

TEST(GroundChain, WithOneTemplateEverySegmentIsMadeFromIt) {
    Chain c("hills", 1);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(c.newest()->name(), c.ground->groundTemplates[0]->name());
        c.fire(c.newest());
    }
}

TEST(GroundChain, TheFirstIsTemplateZeroAndTheRestAreDrawnFromAll) {
    Chain c;
    ASSERT_GE(c.ground->groundTemplates.size(), 4u);
    EXPECT_EQ(c.newest()->name(), c.ground->groundTemplates[0]->name());
    // Collects names only after a firing, so template 0 counts when it is drawn again, not for
    // opening the chain. Comparing sizes relies on the templates having different names.
    std::set<std::string> seen;
    for (int i = 0; i < 80; ++i) {
        c.fire(c.newest());
        seen.insert(c.newest()->name());
    }
    EXPECT_EQ(seen.size(), c.ground->groundTemplates.size()) << "template 0 included";
}

TEST(GroundChain, ChainedSegmentsGetTheRunsProfile) {
    Chain c("snow");
    const TerrainProfile* snow = &findStage("snow")->ground;
    // Profiles are compared by address. Since this template starts with another one, a match
    // further down shows that the profile was set when the segment was laid.
    ASSERT_NE(c.ground->groundTemplates[1]->get<TerrainShape>()->profile(), snow)
        << "the templates are drawn otherwise";
    // Despite its name, currentTexture points to a terrain profile.
    EXPECT_EQ(c.ground->currentTexture, snow);
    for (int i = 0; i < 8; ++i) {
        c.fire(c.newest());
        EXPECT_EQ(c.newest()->get<TerrainShape>()->profile(), snow);
    }
}

// A body with two wheels that falls into the first segment's trigger: all
// three colliders enter it in the same step.
SceneObject& dropCart(Scene& s, Vec2 at) {
    // Only the root has a body; the wheels are child colliders that move with it.
    SceneObject& cart = s.addRoot("Cart");
    cart.setPosition({at.x, at.y, 0});
    cart.add<Body2D>();
    cart.add<BoxCollider>().size = {2.0f, 0.6f};
    for (float dx : {-0.8f, 0.8f}) {
        SceneObject& w = cart.addChild("Wheel");
        w.setLocalPosition({dx, -0.4f, 0});
        w.add<CircleCollider>().radius = 0.3f;
    }
    return cart;
}

TEST(GroundChain, ATriggerEnteredByABodyAndItsWheelsTogetherFiresOnce) {
    Chain c;
    dropCart(c.t.scene(), {12.0f, 3.0f});
    c.t.frames(3);
    auto segs = c.segments();
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[1]->position().x, 111.0f);
    // One firing takes it from 111 to 222; three would have left it at 444.
    EXPECT_EQ(c.ground->InstantiateAtX, 222);
}

TEST(GroundChain, DrivingBackOverAFiredTriggerCreatesNothing) {
    Chain c;
    SceneObject& cart = dropCart(c.t.scene(), {12.0f, 3.0f});
    c.t.frames(3);
    ASSERT_EQ(c.ground->InstantiateAtX, 222);
    // Every stop lies within the first segment, well short of the second one at 111, so the
    // unfired trigger there is not touched. Setting the height again each time undoes any fall.
    for (float x : {4.0f, 12.0f, 20.0f, 12.0f, 6.0f}) {
        cart.setPosition({x, 3.0f, 0});
        c.t.frames(4);
    }
    EXPECT_EQ(c.ground->InstantiateAtX, 222);
    EXPECT_EQ(c.segments().size(), 2u);
}

}  // namespace
}  // namespace rl
