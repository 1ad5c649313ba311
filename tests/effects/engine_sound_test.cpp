/*
 * Checks the engine note through the recorded gain and rate of its voice while a real run is
 * driven, paused, starved of fuel or muted. Pedal presses go through the UI router, and the
 * wheels' physical spin is the yardstick for the pitch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "feel_run.hpp"
#include "front_door.hpp"
#include "platform/physics/body_2d.hpp"
#include "progress/store_keys.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {
namespace {

// Differs from the default finger's id, 7, so a tap elsewhere is a separate pointer; the same id
// must be passed to lift the pedal.
constexpr int kThumb = 11;

// How fast the live vehicle's driven wheels turn, radians a second.
float wheelSpin(test::FeelRun& run) {
    const auto* car = run.vehicle->get<MyCarController>();
    // Absolute values keep the direction of turning out of it: -30 and -20 give 25.
    return 0.5f * (std::fabs(car->frontTyre->getAngularVelocity()) + std::fabs(car->backTyre->getAngularVelocity()));
}

TEST(EngineSound, ItsPitchFollowsTheDrivenWheelsAndRisesOnThePedal) {
    test::FeelRun run;
    const auto* engine = run.audio.live("engine");
    ASSERT_NE(engine, nullptr) << "the engine runs from the start";
    EXPECT_TRUE(engine->varying);
    // Copied as a number, since the voice record is updated in place and `engine->rate` will
    // change as the car speeds up.
    const float idle = engine->rate;
    EXPECT_NEAR(wheelSpin(run), 0.0f, 0.5f);

    // On the accelerator the wheels spin up and the note climbs with them,
    // louder than idling.
    ASSERT_TRUE(test::holdDown(run.engine, "OnAcceleratorHoldDown", kThumb));
    float lastRate = idle, lastSpin = 0.0f;
    bool climbing = true;
    for (int second = 0; second < 3; ++second) {
        run.frames(60);
        const float spin = wheelSpin(run), rate = run.audio.live("engine")->rate;
        // The note must rise only when the wheels gained more than 1 rad/s in that second, so
        // levelling off at top speed does not count as a failure.
        if (spin > lastSpin + 1.0f && rate <= lastRate) climbing = false;
        lastRate = rate;
        lastSpin = spin;
    }
    const float onThePedal = run.audio.live("engine")->gain;
    EXPECT_TRUE(climbing) << "faster wheels, higher note";
    EXPECT_GT(lastRate, idle * 1.8f) << "at speed, well over an octave above idle";
    EXPECT_GT(onThePedal, 0.4f);

    // Off the pedal at the same speed: quieter, and a little lower.
    test::fingerUp(run.engine, test::kAway, kThumb);
    // A tenth of a second lets the sound react while the wheels have had little time to slow down.
    run.frames(6);
    const auto* rolling = run.audio.live("engine");
    EXPECT_LT(rolling->gain, onThePedal * 0.75f);
    EXPECT_LT(rolling->rate, lastRate);
    EXPECT_GT(rolling->rate, idle * 1.5f) << "the wheels still turn";
}

TEST(EngineSound, DiesAwayWhileTheRunStandsStillOrTheTankIsDryAndIsSilentWithTheSoundOff) {
    {
        test::FeelRun run;
        ASSERT_TRUE(test::tap(run.engine, "OnPausePress"));
        run.frames(30);
        // The voice is turned down but must not be stopped: `live` returns null for a stopped
        // voice, and the same holds for the empty tank below.
        EXPECT_LT(run.audio.live("engine")->gain, 0.01f) << "paused";
        ASSERT_TRUE(test::tap(run.engine, "OnResumePress"));
        run.frames(30);
        EXPECT_GT(run.audio.live("engine")->gain, 0.2f) << "running again";

        run.vehicle->get<MyCarController>()->HasFuel = false;  // as an empty tank leaves it
        run.frames(30);
        EXPECT_LT(run.audio.live("engine")->gain, 0.01f) << "out of fuel";
    }
    {
        // The switch is stored before the scene is built, so the run starts muted.
        test::FeelRun quiet([](PrefsStore& p) { p.SetInt(key::sound, 0); });
        ASSERT_TRUE(test::holdDown(quiet.engine, "OnAcceleratorHoldDown", kThumb));
        quiet.frames(60);
        // `of` also lists stopped voices, so an empty result means the engine sound was never
        // started at all.
        EXPECT_TRUE(quiet.audio.of("engine").empty()) << "the sound switch is off";
    }
}

}  // namespace
}  // namespace rl
