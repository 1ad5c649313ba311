// What the physics tells an observer (the benchmarks' Box2D clock): every step
// goes into Box2D and comes back, the contact listener Box2D calls inside a
// step is announced as time outside it, and the engine hands the observer on
// to the world of every scene it loads.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_observer.hpp"
#include "platform/physics/physics_world.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct Tally final : PhysicsObserver {
    std::string order;  // E for entered, L for left
    int depth = 0;      // 1 while inside Box2D
    bool balanced = true;
    void enteredBox2D() override {
        order += 'E';
        balanced = balanced && ++depth == 1;
    }
    void leftBox2D() override {
        order += 'L';
        balanced = balanced && --depth == 0;
    }
};

// A box dropped onto flat ground: it touches down after about half a second.
void dropBox(Scene& s) {
    SceneObject& g = s.addRoot("Ground", "Ground");
    auto& chain = g.add<ChainCollider>();
    for (int x = -10; x <= 10; ++x) chain.points.push_back({static_cast<float>(x), 0.0f});
    SceneObject& box = s.addRoot("Box");
    box.setLocalPosition({0.0f, 1.5f, 0.0f});
    box.add<Body2D>();
    box.add<BoxCollider>().size = {1.0f, 1.0f};
}

TEST(PhysicsObserver, HearsEachStepGoInAndOutAndTheContactListenerAsTimeOutside) {
    test::TestEngine t;
    Tally tally;
    t.engine.setPhysicsObserver(&tally);  // before the first scene
    t.load("Drop", dropBox);
    t.frames(10);  // falling: nothing touches
    EXPECT_EQ(tally.order, "ELELELELELELELELELEL");
    tally.order.clear();
    t.frames(60);  // lands
    EXPECT_TRUE(tally.balanced) << tally.order;
    EXPECT_EQ(tally.depth, 0);
    // 60 steps, and at least one more pair: Box2D left for the listener when
    // the box touched down, and came back.
    const size_t pairs = tally.order.size() / 2;
    EXPECT_GT(pairs, 60u) << tally.order;

    // Box2D ends the box's contact with the ground when the box goes, outside
    // any step: that is no time of Box2D's step, and the observer hears nothing.
    tally.order.clear();
    t.scene().find("Box")->destroy();
    EXPECT_EQ(tally.order, "");
    t.frames(1);
    EXPECT_EQ(tally.order, "EL");
    EXPECT_TRUE(tally.balanced);

    // A replay: the next scene's world tells the same observer.
    t.engine.loadScene("Drop");
    t.frames(1);  // the load, at the end of this frame
    tally.order.clear();
    t.frames(3);
    EXPECT_EQ(tally.order, "ELELEL");
    t.engine.setPhysicsObserver(nullptr);
    t.frames(3);
    EXPECT_EQ(tally.order, "ELELEL");
}

}  // namespace
}  // namespace rl
