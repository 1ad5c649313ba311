/*
 * Tests what the drive controller does to two wheels in a single frame and over longer runs. Rig
 * builds a body and two unconnected wheels and runs a first frame; a test then sets pedals, keys,
 * fuel and wheel velocities and steps on. The controller acts after the physics step, so its work
 * can be read directly from the wheels as velocity and as torque still pending. FrameStep covers
 * single frames by a table, the tests after it the stopped clock, the booster's timing and the
 * stored upgrade levels.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/anim_controller.hpp"
#include "progress/store_keys.hpp"
#include "test_engine.hpp"
#include "test_names.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {
namespace {

constexpr float kSpeed = 100.0f;
constexpr float kMax = 10.0f;
// About 1.667; the torque is negative forward and positive in reverse.
constexpr float kT = kSpeed / 60.0f;  // one frame's drive torque at 1/60 s

// A controller on a body with two free wheels: no gravity and no joints, so
// the wheels keep exactly the velocities the controller leaves them.
struct Rig {
    test::TestEngine t;
    MyCarController* car = nullptr;
    Body2D* front = nullptr;
    Body2D* back = nullptr;
    Body2D* body = nullptr;

    explicit Rig(std::function<void(PrefsStore&)> prepare = {}) {
        // The store is filled before the load, so that the controller finds the upgrade levels
        // when it starts.
        if (prepare) prepare(t.prefs);
        t.load("Rig", [this](Scene& s) {
            SceneObject& b = s.addRoot("Body", "Player");
            body = &b.add<Body2D>();
            body->gravityScale = 0;
            body->setMass(2.0f);
            auto wheel = [&](const char* name, float x) {
                SceneObject& w = s.addRoot(name);
                w.setPosition({x, 10, 0});
                auto& wb = w.add<Body2D>();
                wb.gravityScale = 0;
                wb.angularDamping = 0;
                w.add<CircleCollider>().radius = 0.4f;
                return &wb;
            };
            front = wheel("Front", 1);
            back = wheel("Back", -1);
            car = &b.add<MyCarController>();
            car->frontTyre = front;
            car->backTyre = back;
            car->speed = kSpeed;
            car->maxVelocity = kMax;
            car->GoForth = &b.addChild("F").add<AnimController>();
            car->GoBack = &b.addChild("B").add<AnimController>();
            car->GoBackF = &b.addChild("BF").add<AnimController>();
        });
        t.frames(1);  // every body is in the world now
    }

    void setVx(float f, float r) {
        // Neither y is 0, so a controller that wrote it would show.
        front->setLinearVelocity({f, 0.5f});
        back->setLinearVelocity({r, -0.5f});
    }
};

struct StepCase {
    const char* what;
    // Velocities along x before the frame. The front wheel decides for both: at exactly the limit
    // neither wheel gets torque although the rear one does 5, and at exactly 0 there is no
    // roll-out although the rear one does 3.
    float front, rear;
    bool accel, brake, fuel;
    int key;  // -1 none, else a Key
    // A roll-out moves both wheels by 0.01 against the front wheel's sign; the brake and the down
    // arrow work in steps of 1. With the down arrow the roll-out comes first, while the front
    // wheel is still going forward: 0.5 goes to 0.49 and then -0.51, -0.5 to -0.51 and then 0.49.
    float expFront, expRear;
    // Pedal and arrow add up: accelerator and right arrow together give -2 * kT, about -3.33.
    float expTorque;  // on each wheel
    // Forward dirt needs fuel; the other two go together and show for an acting brake or the left
    // arrow even without it.
    bool dirtF, dirtB, dirtBF;
};

class FrameStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(FrameStep, OneFrame) {
    const StepCase& c = GetParam();
    Rig rig;
    rig.car->GoForward = c.accel;
    rig.car->BrakePressed = c.brake;
    rig.car->HasFuel = c.fuel;
    if (c.key >= 0) rig.t.engine.input().press(static_cast<Key>(c.key));
    rig.setVx(c.front, c.rear);
    // The step of the next frame moves the wheels with these velocities; then
    // the controller acts on them.
    rig.t.frames(1);
    EXPECT_NEAR(rig.front->getLinearVelocity().x, c.expFront, 1e-4) << c.what;
    EXPECT_NEAR(rig.back->getLinearVelocity().x, c.expRear, 1e-4) << c.what;
    EXPECT_FLOAT_EQ(rig.front->getLinearVelocity().y, 0.5f) << c.what << ": y is never written";
    EXPECT_NEAR(rig.front->pendingTorque(), c.expTorque, 1e-4) << c.what;
    EXPECT_NEAR(rig.back->pendingTorque(), c.expTorque, 1e-4) << c.what;
    EXPECT_EQ(rig.car->GoForth->getBool("dirt"), c.dirtF) << c.what;
    EXPECT_EQ(rig.car->GoBack->getBool("dirt"), c.dirtB) << c.what;
    EXPECT_EQ(rig.car->GoBackF->getBool("dirt"), c.dirtBF) << c.what;
}

constexpr int R = static_cast<int>(Key::Right);
constexpr int L = static_cast<int>(Key::Left);
constexpr int D = static_cast<int>(Key::Down);

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameStep,
    ::testing::Values(
        StepCase{"accelerator below the limit", 5, 5, true, false, true, -1, 5, 5, -kT, true, false, false},
        StepCase{"accelerator at exactly the limit", kMax, 5, true, false, true, -1, kMax, 5, 0, true, false, false},
        StepCase{"accelerator and right arrow drive twice", 5, 5, true, false, true, R, 5, 5, -2 * kT, true, false,
                 false},
        StepCase{"accelerator without fuel rolls out once", 5, 5, true, false, false, -1, 4.99f, 4.99f, 0, false, false,
                 false},
        StepCase{"nothing pressed rolls out twice", 5, 5, false, false, true, -1, 4.98f, 4.98f, 0, false, false, false},
        StepCase{"front wheel at exactly 0 stops the roll-out", 0, 3, false, false, true, -1, 0, 3, 0, false, false,
                 false},
        StepCase{"roll-out takes its sign from the front wheel", -2, 0, false, false, true, -1, -1.98f, 0.02f, 0, false,
                 false, false},
        StepCase{"brake takes 1 from each forward wheel", 5, 3, false, true, true, -1, 4, 2, 0, false, true, true},
        StepCase{"brake leaves a backward wheel alone", 0.5f, -1, false, true, true, -1, -0.5f, -1, 0, false, true,
                 true},
        StepCase{"brake standing still reverses with fuel", -1, 0, false, true, true, -1, -1, 0, kT, false, true, true},
        StepCase{"brake standing still without fuel", 0, 0, false, true, false, -1, 0, 0, 0, false, true, true},
        StepCase{"accelerator wins over the brake with fuel", 5, 5, true, true, true, -1, 5, 5, -kT, true, false,
                 false},
        StepCase{"without fuel the brake acts", 5, 5, true, true, false, -1, 4, 4, 0, false, true, true},
        StepCase{"left arrow without fuel only shows dirt", 5, 5, false, false, false, L, 4.99f, 4.99f, 0, false, true,
                 true},
        StepCase{"left arrow with fuel reverses at any speed", 5, 5, false, false, true, L, 4.99f, 4.99f, kT, false,
                 true, true},
        StepCase{"down arrow overshoots past 0", 0.5f, -0.5f, false, false, true, D, -0.51f, 0.49f, 0, false, false,
                 false},
        StepCase{"right arrow without fuel does nothing", 5, 5, false, false, false, R, 4.99f, 4.99f, 0, false, false,
                 false}),
    [](const auto& info) { return test::caseName(info.param.what); });

TEST(MyCarController, FrozenGameAppliesNoTorqueButVelocityStepsStillAct) {
    Rig rig;
    rig.car->HasFuel = true;
    // Torque is scaled by the frame's time, which is now 0, while the velocity steps are fixed
    // amounts per frame: three braked frames take 5 to 2, and the free one rolls out twice, to
    // 1.98.
    rig.t.engine.time().setTimeScale(0.0f);
    rig.car->GoForward = true;
    rig.setVx(5, 5);
    rig.t.frames(1);
    EXPECT_EQ(rig.front->pendingTorque(), 0.0f);
    rig.car->GoForward = false;
    rig.car->BrakePressed = true;
    rig.t.frames(3);
    EXPECT_NEAR(rig.front->getLinearVelocity().x, 2, 1e-4);
    rig.car->BrakePressed = false;
    rig.t.frames(1);
    EXPECT_NEAR(rig.front->getLinearVelocity().x, 1.98f, 1e-4);
}

TEST(MyCarController, BoosterLastsOneSecondFromTheFirstPressAndIgnoresFuel) {
    Rig rig;
    // Without fuel the pedals give no torque, so what is read below comes from the booster.
    rig.car->HasFuel = false;
    rig.t.frames(1);
    rig.car->StartBooster();
    rig.t.frames(1);
    // Twice the ordinary drive: 200 against the rig's speed of 100.
    EXPECT_NEAR(rig.front->pendingTorque(), -200.0f / 60.0f, 1e-4);
    rig.t.frames(29);  // half a second on
    rig.car->StartBooster();
    rig.t.frames(29);
    EXPECT_TRUE(rig.car->Booster);
    rig.t.frames(2);  // one second after the first press
    // Now 61 frames after the first press but only 31 after the second, which therefore did not
    // extend the boost.
    EXPECT_FALSE(rig.car->Booster);
    rig.t.frames(1);
    EXPECT_EQ(rig.front->pendingTorque(), 0.0f);
    rig.t.frames(40);  // the second end only clears a clear flag
    EXPECT_FALSE(rig.car->Booster);
}

TEST(DriveController, StoredUpgradeLevelsOutsideTheRangeCountAsItsNearestEnd) {
    // In the first row 3 engine levels give 2.3, a factor of 1.15, so 115, and 5 wheel levels add
    // 10: 125. Levels above 14 count as 14 and those below 0 as 0; the limit must come before the
    // sums, as twice INT32_MAX does not fit an int32_t.
    struct Case {
        int32_t engine, wheel;
        float mass, speed;  // what the controller makes of a 2.0 body and a speed of 100
    };
    // The engine scales the drive with the mass it adds; each wheel level adds 2.
    for (Case c : {Case{3, 5, 2.3f, 125.0f},
                   {14, 14, 3.4f, 198.0f},
                   {99, 15, 3.4f, 198.0f},
                   {INT32_MAX, INT32_MAX, 3.4f, 198.0f},
                   {-1, -4, 2.0f, 100.0f},
                   {INT32_MIN, INT32_MIN, 2.0f, 100.0f}}) {
        Rig rig([&](PrefsStore& p) {
            p.SetInt(key::engine, c.engine);
            p.SetInt(key::wheel, c.wheel);
        });
        EXPECT_NEAR(rig.body->getMass(), c.mass, 1e-4) << c.engine;
        EXPECT_NEAR(rig.car->speed, c.speed, 1e-3) << c.wheel;
        EXPECT_EQ(rig.t.prefs.GetInt(key::engine), c.engine) << "the stored value is left as it is";
    }
}

}  // namespace
}  // namespace rl
