// The run's far scenery: on every stage at least three layers that move,
// as drawn, clearly slower than the ground and each slower the further off it
// is; and what a tile shows is what the segments lay at the place it stands
// for.

#include "terrain/stage_backdrop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "catalogue/stages.hpp"
#include "front_door.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/parallax_layer.hpp"
#include "platform/render/polygon_shape.hpp"
#include "platform/render/terrain_shape.hpp"
#include "platform/ui/ui_image.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "terrain/ground_manager.hpp"
#include "terrain/instantiate_new_ground.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct StageRun {
    test::TestEngine t;
    GameAssets assets;
    explicit StageRun(std::string_view stage) {
        t.prefs.SetString(key::stage, std::string(stage));
        t.load("Gameplay", [this](Scene& s) { buildGameplayScene(s, assets); });
        t.frames(2);
    }
    GroundManager& ground() { return *t.scene().find("MAIN")->get<GroundManager>(); }
    StageBackdrop& backdrop() { return *t.scene().find("Backdrop")->get<StageBackdrop>(); }
    SceneObject& vehicle() { return *t.scene().findWithTag("Player"); }
    std::vector<ParallaxLayer*> layers() { return t.scene().find("Backdrop")->getAllInChildren<ParallaxLayer>(); }
};

// Where each tile of each layer and each piece of ground is drawn (canvas
// pixels of its origin), for those the frame draws.
struct Drawn {
    std::map<std::pair<const SceneObject*, int>, Vec2> tiles;  // (layer, tile index)
    std::map<const SceneObject*, Vec2> ground;
    std::map<const SceneObject*, bool> layerShows;
};

Drawn drawn(StageRun& run) {
    Drawn d;
    std::map<const SceneObject*, std::pair<const SceneObject*, int>> tileOf;
    for (ParallaxLayer* layer : run.layers())
        for (const ParallaxLayer::Tile& tile : layer->tiles()) tileOf[tile.object] = {&layer->object(), tile.index};
    for (const DrawItem& it : buildDrawList(run.t.scene()).world) {
        const SceneObject& o = it.component->object();
        const Vec2 at{it.transform.tx, it.transform.ty};
        if (it.kind == DrawItem::Kind::Terrain) d.ground[&o] = at;
        if (it.kind != DrawItem::Kind::Polygon) continue;
        const auto t = tileOf.find(&o);
        if (t == tileOf.end() || static_cast<const PolygonShape*>(it.component)->triangles().empty()) continue;
        d.tiles[t->second] = at;
        d.layerShows[t->second.first] = true;
    }
    return d;
}

// Each layer that shows something: its shift on screen over the ground's, on
// one axis, between two frames.
std::map<std::string, float> shares(const Drawn& a, const Drawn& b, bool vertical) {
    float ground = 0.0f;
    bool haveGround = false;
    for (const auto& [seg, at] : a.ground)
        if (auto it = b.ground.find(seg); it != b.ground.end() && !haveGround) {
            ground = vertical ? it->second.y - at.y : it->second.x - at.x;
            haveGround = true;
        }
    EXPECT_TRUE(haveGround);
    EXPECT_GT(std::fabs(ground), 40.0f) << "the ground moved too little to measure";
    std::map<std::string, float> out;
    for (const auto& [key, at] : a.tiles) {
        const auto it = b.tiles.find(key);
        if (it == b.tiles.end() || out.count(key.first->name())) continue;
        out[key.first->name()] = (vertical ? it->second.y - at.y : it->second.x - at.x) / ground;
    }
    return out;
}

TEST(StageBackdrop, EveryStageHasThreeLayersOrMoreEachClearlySlowerTheFurtherOff) {
    // Far to near, as they are drawn.
    const std::vector<std::string> depthOrder{"SkyRow3",  "SkyRow2",   "SkyRow1", "SkyRow0",
                                              "FarRange", "NearHills", "Skyline", "Scenery"};
    for (const StageDef& stage : kStages) {
        SCOPED_TRACE(std::string(stage.id));
        StageRun run(stage.id);
        ASSERT_TRUE(test::holdDown(run.t.engine, "OnAcceleratorHoldDown", 3));
        run.t.frames(90);
        const Drawn a = drawn(run);
        run.t.frames(60);
        const Drawn b = drawn(run);
        const std::map<std::string, float> across = shares(a, b, false);
        // A jump: the vehicle and the camera after it, 9 m up.
        const Vec3 p = run.vehicle().position();
        run.vehicle().setPosition({p.x, p.y + 9.0f, 0});
        run.t.frames(1);
        const Drawn c = drawn(run);
        const std::map<std::string, float> up = shares(b, c, true);

        std::vector<float> seen;
        for (const std::string& name : depthOrder) {
            if (!across.count(name)) continue;
            SCOPED_TRACE(name);
            const float f = across.at(name);
            EXPECT_GT(f, 0.0f) << "moves the way the ground does";
            EXPECT_LT(f, 0.75f) << "clearly slower than the ground";
            if (!seen.empty()) {
                EXPECT_GT(f, seen.back() * 1.3f + 0.01f) << "clearly faster than the layer behind";
            }
            seen.push_back(f);
            ASSERT_TRUE(up.count(name));
            EXPECT_GT(up.at(name), 0.0f);
            EXPECT_LT(up.at(name), 0.75f) << "the ground rises past it faster in a jump";
        }
        EXPECT_GE(seen.size(), 3u) << "layers that show and move";
    }
}

// Lays segments until `count` are live ahead of the Starter.
void layAhead(StageRun& run, int firings) {
    for (int n = 0; n < firings; ++n) {
        auto* trigger = run.ground().segments().back()->getInChildren<InstantiateNewGround>();
        ASSERT_NE(trigger, nullptr);
        trigger->onTriggerContact(*run.t.scene().getAll<Collider>().front());
        run.t.frames(1);
    }
}

TEST(StageBackdrop, ATileShowsTheSegmentImageLyingAtItsPlace) {
    StageRun run("hills");
    layAhead(run, 3);
    const std::vector<SceneObject*> segs = run.ground().segments();
    ASSERT_GE(segs.size(), 2u);
    const StageBackdrop::Images pictures{GroundManager::kFirstSceneryImage, 3, 1};
    for (SceneObject* seg : segs) {
        const std::vector<UiImage*> images = seg->getAllInChildren<UiImage>();
        const float x0 = seg->position().x;
        for (int third = 0; third < 3; ++third) {
            const float x = x0 + GroundManager::kSegmentLength * (static_cast<float>(third) + 0.5f) / 3.0f;
            EXPECT_EQ(run.backdrop().imageAt(x, pictures), images[static_cast<size_t>(2 + third)]) << "at x " << x;
        }
        EXPECT_EQ(run.backdrop().imageAt(x0 + 1.0f, {0, 1, 1}), images[0]);
        EXPECT_EQ(run.backdrop().imageAt(x0 + 1.0f, {GroundManager::kFirstSkyImage + 2, 6, 4}), images[7])
            << "the first sky tile of the third row";
    }
    // Beyond the chain, the nearest end of it.
    const auto first = segs.front()->getAllInChildren<UiImage>();
    const auto last = segs.back()->getAllInChildren<UiImage>();
    EXPECT_EQ(run.backdrop().imageAt(segs.front()->position().x - 500.0f, pictures), first[2]);
    EXPECT_EQ(run.backdrop().imageAt(segs.back()->position().x + 900.0f, pictures), last[4]);
}

TEST(StageBackdrop, ClearImagesLeaveTheirLayersEmpty) {
    // On the moon only the sky rows show; the hills and the road have
    // landmarks of their own, the desert none; with an unknown stage nothing
    // shows.
    struct Case {
        const char* stage;
        std::vector<std::string> showing;
    };
    for (const Case& c : {Case{"moon", {"SkyRow0", "SkyRow1", "SkyRow2", "SkyRow3"}},
                          Case{"desert", {"FarRange", "NearHills", "Scenery"}},
                          Case{"road", {"FarRange", "NearHills", "Scenery", "Skyline"}}, Case{"volcano", {}}}) {
        SCOPED_TRACE(c.stage);
        StageRun run(c.stage);
        const Drawn d = drawn(run);
        std::vector<std::string> names;
        for (const auto& [layer, shows] : d.layerShows) names.push_back(layer->name());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.showing);
    }
}

}  // namespace
}  // namespace rl
