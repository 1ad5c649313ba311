// Runs that always end. A vehicle that got below the ground ends the run as a
// crash with the revive offer as usual; and reversing off the back of the
// ground meets a wall instead of the void.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "live_run.hpp"
#include "run/panel_text.hpp"
#include "run/stranded.hpp"
#include "tap.hpp"
#include "terrain/ground_manager.hpp"

namespace rl {
namespace {

constexpr int kThumb = 7;  // the finger on a pedal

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
    test::LiveRun run({}, [](PrefsStore& p) { p.SetInt("fuel", 14); });
    GroundManager* ground = run.t.scene().find("MAIN")->get<GroundManager>();
    ASSERT_TRUE(test::holdDown(run.t, "OnAcceleratorHoldDown", kThumb));
    for (int i = 0; i < 60 * 30 && run.vehicle->position().x < 140.0f && !run.frozen(); ++i) run.t.frames(1);
    test::liftFinger(run.t, kThumb);
    ASSERT_FALSE(run.frozen());
    ASSERT_GE(run.vehicle->position().x, 140.0f);
    const std::vector<SceneObject*> segments = ground->segments();
    ASSERT_EQ(segments.front()->position().x, 111.0f) << "the first segment is gone";
    ASSERT_TRUE(ground->BackWall->showing());
    EXPECT_EQ(ground->BackWall->position().x, 111.0f);

    ASSERT_TRUE(test::holdDown(run.t, "OnBrakeHoldDown", kThumb));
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
