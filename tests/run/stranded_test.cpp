// Runs that always end. A vehicle that lies tipped over and still, or that got
// below the ground, ends the run as a crash with the revive offer as usual;
// and reversing off the back of the ground meets a wall instead of the void.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "front_door.hpp"
#include "live_run.hpp"
#include "progress/store_keys.hpp"
#include "run/panel_text.hpp"
#include "run/stranded.hpp"
#include "terrain/ground_manager.hpp"

namespace rl {
namespace {

constexpr int kThumb = 7;  // the finger on a pedal

void setVehicle(PrefsStore& p, const std::string& id) {
    const std::optional<IntKey> owned = ownershipFlag(id);
    ASSERT_TRUE(owned) << id << " is no vehicle";
    p.SetString(key::vehicle, id);
    p.SetInt(*owned, 1);
}

// Lays the vehicle down at `rotation` just above where it stands, at rest.
void layDown(test::LiveRun& run, float rotation) {
    const Vec3 p = run.vehicle->position();
    run.vehicle->setPosition({p.x, p.y + 1.8f, 0});
    run.vehicle->setRotation(rotation);
    run.vehicle->get<Body2D>()->setLinearVelocity({0, 0});
    run.vehicle->get<Body2D>()->setAngularVelocity(0);
}

// Frames until the run freezes, at most `limit`.
int framesUntilFrozen(test::LiveRun& run, int limit) {
    int f = 0;
    while (f < limit && !run.frozen()) run.t.frames(1), ++f;
    return f;
}

bool offersARevive(test::LiveRun& run) {
    return run.fuel->watchAdPanel->showing() && panelText(run.fuel->watchAdPanel, 0)->text == "DEATH\n" &&
           panelText(run.fuel->watchAdPanel, 1)->text == "WATCH AD TO REVIVE?\n" && run.fuel->death;
}

void reviveThroughTheScreen(test::LiveRun& run) {
    ASSERT_TRUE(test::tap(run.t, "OnWatchYes"));
    run.watchAdCountdown();
    ASSERT_TRUE(test::tap(run.t, "OnCloseAd"));
    run.t.frames(1);
    ASSERT_TRUE(run.fuel->revive->showing());
    ASSERT_TRUE(test::tap(run.t, "OnContinueClick"));
    ASSERT_FALSE(run.frozen());
}

// Ways a vehicle comes to rest tipped over with its crash sensor clear of the
// ground; each of them used to leave the run without an end.
struct Tipped {
    const char* name;
    const char* vehicle;
    float rotation;  // laid down at, degrees counter-clockwise
};

class TippedOver : public ::testing::TestWithParam<Tipped> {};

TEST_P(TippedOver, ForThreeSecondsEndsTheRunAsACrash) {
    const Tipped& c = GetParam();
    test::LiveRun run({}, [&](PrefsStore& p) { setVehicle(p, c.vehicle); });
    layDown(run, c.rotation);
    const int f = framesUntilFrozen(run, 600);
    ASSERT_TRUE(run.frozen()) << "the run never ended; it rests at " << run.vehicle->rotation() << " degrees";
    EXPECT_GE(f, 180) << "three seconds of lying still come first";
    EXPECT_LE(f, 300);
    EXPECT_TRUE(offersARevive(run));

    // The revive sets it upright; the run goes on and does not stop again.
    reviveThroughTheScreen(run);
    EXPECT_EQ(framesUntilFrozen(run, 360), 360);

    // The rescue is used: lying tipped over again ends the run for good.
    layDown(run, c.rotation);
    framesUntilFrozen(run, 600);
    ASSERT_TRUE(run.frozen());
    EXPECT_TRUE(run.fuel->deathPanel->showing());
    EXPECT_EQ(panelText(run.fuel->deathPanel, 0)->text, "DEATH\n");
    EXPECT_FALSE(run.fuel->watchAdPanel->showing());
}

// A bike or a four wheeler laid over falls onto its rider's helmet (a crash)
// or back onto its wheels, so neither has a case here.
INSTANTIATE_TEST_SUITE_P(Ways, TippedOver,
                         ::testing::Values(Tipped{"JeepOnItsTail", "jeep", 100}, Tipped{"JeepOnItsNose", "jeep", 270},
                                           Tipped{"CarStoodOnItsTail", "car1", 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TippedOver, AVehicleStandingStillUprightIsNotStopped) {
    test::LiveRun run;
    EXPECT_EQ(framesUntilFrozen(run, 900), 900);
}

TEST(TippedOver, APauseDoesNotCountAsLyingStill) {
    test::LiveRun run;
    layDown(run, 100);
    run.t.frames(120);
    ASSERT_FALSE(run.frozen());
    ASSERT_TRUE(test::tap(run.t, "OnPausePress"));
    run.t.frames(600);
    EXPECT_FALSE(run.fuel->watchAdPanel->showing()) << "no offer while paused";
    ASSERT_TRUE(test::tap(run.t, "OnResumePress"));
    EXPECT_LT(framesUntilFrozen(run, 300), 120) << "the time before the pause still counts";
    EXPECT_TRUE(offersARevive(run));
}

TEST(BelowTheGround, EndsTheRunAsACrashAndTheReviveStartsOnTheGround) {
    test::LiveRun run;
    const Vec3 p = run.vehicle->position();
    run.vehicle->setPosition({p.x, -6.0f, 0});  // through the ground
    run.t.frames(2);
    ASSERT_TRUE(run.frozen());
    EXPECT_TRUE(offersARevive(run));
    EXPECT_GT(run.vehicle->position().y, 0.0f) << "set back on the surface";
    EXPECT_EQ(run.vehicle->rotation(), 0.0f);

    reviveThroughTheScreen(run);
    run.t.frames(180);
    EXPECT_FALSE(run.frozen());
    EXPECT_GT(run.vehicle->position().y, 0.0f);
}

// Drives past the second trigger, which takes the first segment away, then
// reverses for half a minute: the vehicle meets the wall at the back of the
// oldest ground instead of falling off its end for ever.
TEST(BackOfTheGround, ReversingMeetsAWallInsteadOfTheVoid) {
    test::LiveRun run({}, [](PrefsStore& p) { p.SetInt(key::fuel, 14); });
    GroundManager* ground = run.t.scene().find("MAIN")->get<GroundManager>();
    ASSERT_TRUE(test::holdDown(run.t.engine, "OnAcceleratorHoldDown", kThumb));
    for (int i = 0; i < 60 * 30 && run.vehicle->position().x < 140.0f && !run.frozen(); ++i) run.t.frames(1);
    test::fingerUp(run.t.engine, test::kAway, kThumb);
    ASSERT_FALSE(run.frozen());
    ASSERT_GE(run.vehicle->position().x, 140.0f);
    const std::vector<SceneObject*> segments = ground->segments();
    ASSERT_EQ(segments.front()->position().x, 111.0f) << "the first segment is gone";
    ASSERT_TRUE(ground->BackWall->showing());
    EXPECT_EQ(ground->BackWall->position().x, 111.0f);

    ASSERT_TRUE(test::holdDown(run.t.engine, "OnBrakeHoldDown", kThumb));
    float lowest = run.vehicle->position().y, leftmost = run.vehicle->position().x;
    for (int i = 0; i < 60 * 30 && !run.frozen(); ++i) {
        run.t.frames(1);
        lowest = std::min(lowest, run.vehicle->position().y);
        leftmost = std::min(leftmost, run.vehicle->position().x);
    }
    EXPECT_GT(lowest, -1.0f) << "it never fell below the ground";
    EXPECT_GT(leftmost, 111.0f - 12.0f) << "it never got past the wall";
}

}  // namespace
}  // namespace rl
