/*
 * Tests the parts that change or follow the live vehicle: the stored upgrades, a following object,
 * the needle and the speed readout. addVehicle puts a body tagged "Player" into the scene; the
 * follower, needle and readout are not handed it and find it themselves, except where a target is
 * set. The first frame lets the components begin; after it the tests set a velocity or a pedal and
 * count frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "platform/physics/body_2d.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "test_engine.hpp"
#include "vehicle/follow_object.hpp"
#include "vehicle/my_car_controller.hpp"
#include "vehicle/needle.hpp"
#include "vehicle/speed.hpp"

namespace rl {
namespace {

// A live vehicle (tagged "Player", weightless so it keeps its velocity) with
// a drive controller whose wheels are the body itself.
struct Vehicle {
    SceneObject* object = nullptr;
    Body2D* body = nullptr;
    MyCarController* car = nullptr;
};

Vehicle addVehicle(Scene& s, Vec2 at, bool withController = true) {
    Vehicle v;
    v.object = &s.addRoot("jeep", "Player");
    v.object->setPosition({at.x, at.y, 0});
    v.body = &v.object->add<Body2D>();
    v.body->gravityScale = 0;
    v.body->setMass(2.0f);
    // Without a controller nothing drives or slows the body, so it keeps the velocity a test gives
    // it.
    if (!withController) return v;
    v.car = &v.object->add<MyCarController>();
    v.car->frontTyre = v.car->backTyre = v.body;
    // One animator serves all three outputs, as no test here reads them.
    v.car->GoForth = v.car->GoBack = v.car->GoBackF = &v.object->addChild("dirt").add<AnimController>();
    v.car->speed = 100;
    return v;
}

// The engine adds 0.1 kg a level to the 2 kg body and, where the vehicle's
// drive follows its mass, the drive in the same proportion (before the four
// wheeler's bonus and the wheels' 2 a level, which are added as they are).
TEST(Upgrades, EngineAddsMassAndDriveAndWheelsAddTorque) {
    struct Case {
        const char* vehicle;
        int wheel, engine;
        bool driveFollowsMass;
        float speed, massGain;
    };
    // In the first row 5 engine levels take 2 kg to 2.5, a factor of 1.25, so the drive of 100
    // becomes 125, and 3 wheel levels add 6: 131. In the fourth, 14 levels give a factor of 1.7
    // and so 170; the four wheeler's 15 and the wheels' 28 make 213.
    for (Case c : {Case{"jeep", 3, 5, true, 131, 0.5f},
                   {"jeep", 3, 5, false, 106, 0.5f},
                   {"fwheel", 14, 0, true, 143, 0},
                   {"fwheel", 14, 14, true, 213, 1.4f},
                   {"car2", 0, 14, true, 170, 1.4f},
                   {"car2", 0, 14, false, 100, 1.4f},
                   {"bike", 0, 0, true, 100, 0}}) {
        test::TestEngine t;
        t.prefs.SetInt(key::wheel, c.wheel);
        t.prefs.SetInt(key::engine, c.engine);
        t.prefs.SetString(key::vehicle, c.vehicle);
        Vehicle v;
        t.load("S", [&](Scene& s) {
            v = addVehicle(s, {0, 0});
            v.car->engineRaisesDrive = c.driveFollowsMass;
        });
        t.frames(1);
        EXPECT_FLOAT_EQ(v.car->speed, c.speed) << c.vehicle;
        EXPECT_NEAR(v.body->getMass(), 2.0f + c.massGain, 1e-5) << c.vehicle;
        t.frames(5);
        EXPECT_FLOAT_EQ(v.car->speed, c.speed) << "raised once per run";
    }
}

TEST(FollowObject, KeepsItsBeginOffsetFromTheVehicleOrItsOwnTarget) {
    test::TestEngine t;
    Vehicle v;
    SceneObject *cam = nullptr, *other = nullptr, *onOther = nullptr;
    t.load("S", [&](Scene& s) {
        v = addVehicle(s, {3, 1}, false);
        cam = &s.addRoot("cam");
        // The vehicle starts at (3, 1), so the offset to keep is -3 across and 1.5 up; z stays the
        // camera's own.
        cam->setPosition({0, 2.5f, -10});
        cam->add<followObject>();
        other = &s.addRoot("other");
        other->setPosition({50, 0, 0});
        onOther = &s.addRoot("onOther");
        onOther->setPosition({45, 0, 0});
        onOther->add<followObject>().target = other;
    });
    t.frames(1);
    v.body->setLinearVelocity({60, 0});  // 100 m in 100 frames
    for (int i = 0; i < 100; ++i) {
        t.frames(1);
        // Checked in each frame: at 1 m a frame, a camera one frame late would be out by a metre.
        const Vec3 d = cam->position() - v.object->position();
        ASSERT_NEAR(d.x, -3.0f, 1e-3);
        ASSERT_NEAR(d.y, 1.5f, 1e-3);
        ASSERT_EQ(cam->position().z, -10.0f);
    }
    EXPECT_GT(v.object->position().x, 100.0f);
    // Its own target stands still, so it must not move although the vehicle has.
    EXPECT_EQ(onOther->position().x, 45.0f);
    v.object->setRotation(30);
    t.frames(1);
    EXPECT_EQ(cam->rotation(), 0.0f);
}

TEST(Needle, SweepsDownWhileAPedalIsHeldAndBackTo99) {
    test::TestEngine t;
    Vehicle v;
    SceneObject* needle = nullptr;
    Needle* n = nullptr;
    SceneObject* frozen = nullptr;
    t.load("S", [&](Scene& s) {
        v = addVehicle(s, {0, 0});
        needle = &s.addRoot("needle");
        n = &needle->add<Needle>();
        frozen = &s.addRoot("frozen");
        frozen->add<Needle>().rpm = false;
    });
    t.frames(1);  // begin puts it at 100, which is not below 99
    EXPECT_FLOAT_EQ(needle->localRotation(), 100.0f);
    // The needle falls one degree a frame while the pedal is held: 94 frames take 100 to 6, one
    // more reaches the stop at 5.
    v.car->GoForward = true;
    t.frames(94);
    EXPECT_FLOAT_EQ(needle->localRotation(), 6.0f);
    t.frames(1);
    EXPECT_FLOAT_EQ(needle->localRotation(), 5.0f);
    t.frames(30);
    EXPECT_FLOAT_EQ(needle->localRotation(), 5.0f);
    // Released, it climbs one degree a frame from 5 and stops at 99, not at the 100 it began with.
    v.car->GoForward = false;
    t.frames(93);
    EXPECT_FLOAT_EQ(needle->localRotation(), 98.0f);
    t.frames(1);
    EXPECT_FLOAT_EQ(needle->localRotation(), 99.0f);
    t.frames(20);
    EXPECT_FLOAT_EQ(needle->localRotation(), 99.0f);
    EXPECT_FLOAT_EQ(frozen->localRotation(), 100.0f);
    EXPECT_NE(n, nullptr);
}

TEST(SpeedReadout, ShowsTenTimesTheHorizontalSpeedCutTowardZero) {
    struct Case {
        float vx;
        const char* text;
    };
    for (Case c : {Case{0.09f, "0 M/S"}, {-12.5f, "125 M/S"}, {3.27f, "32 M/S"}, {-3.27f, "32 M/S"}}) {
        test::TestEngine t;
        Vehicle v;
        UiText* text = nullptr;
        t.load("S", [&](Scene& s) {
            v = addVehicle(s, {0, 0}, false);
            SceneObject& o = s.addRoot("speed");
            text = &o.add<UiText>();
            o.add<speed>();
        });
        t.frames(1);
        // The vertical 4 must not count: with it 3.27 would read 51 instead of 32.
        v.body->setLinearVelocity({c.vx, 4});
        t.frames(1);
        EXPECT_EQ(text->text, c.text) << c.vx;
    }
}

}  // namespace
}  // namespace rl
