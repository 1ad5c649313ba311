// Game time stands still while a full-screen ad covers the game. The
// interstitial that stands in for a missing rewarded ad grants the rescue at
// once (time scale 1), yet the run must not go on unseen behind it.

#include <gtest/gtest.h>

#include "front_door.hpp"
#include "live_run.hpp"

namespace rl {
namespace {

TEST(AdCover, TheRunWaitsBehindTheInterstitialThatRescuedIt) {
    HouseAdSettings noRewarded;
    noRewarded.rewardedLoadSeconds.reset();
    test::LiveRun run(noRewarded);
    run.runDry();
    ASSERT_TRUE(run.frozen());
    // Set rolling, so that any physics step behind the ad would show.
    run.vehicle->get<Body2D>()->setLinearVelocity({4.0f, 0.0f});

    ASSERT_TRUE(test::tap(run.t, "OnWatchYes"));
    ASSERT_NE(run.ads.showing(), nullptr);
    EXPECT_TRUE(run.fuel->showedRewardedAd) << "the interstitial's grant comes at once";
    EXPECT_EQ(run.t.engine.time().timeScale(), 1.0f);

    const int64_t gameAt = run.t.engine.time().gameMicros();
    const Vec3 at = run.vehicle->position();
    run.t.frames(180);
    EXPECT_EQ(run.t.engine.time().gameMicros(), gameAt) << "no game time behind the ad";
    EXPECT_EQ(run.vehicle->position().x, at.x);
    EXPECT_EQ(run.vehicle->position().y, at.y);
    EXPECT_EQ(run.fuel->fuel, 100.0f);

    ASSERT_TRUE(test::tap(run.t, "OnCloseAd"));
    run.t.frames(30);
    EXPECT_EQ(run.ads.showing(), nullptr);
    EXPECT_GT(run.t.engine.time().gameMicros(), gameAt + 400000) << "time runs again once it has closed";
    EXPECT_GT(run.vehicle->position().x, at.x + 0.5f);
}

TEST(AdCover, TheTimeScaleIsKeptForWhenTheAdHasGone) {
    test::LiveRun run;
    run.crash();
    ASSERT_TRUE(test::tap(run.t, "OnWatchYes"));
    run.t.frames(1);
    ASSERT_NE(run.ads.showing(), nullptr);
    EXPECT_TRUE(run.t.engine.time().held());
    run.watchAdCountdown();
    ASSERT_TRUE(test::tap(run.t, "OnCloseAd"));
    run.t.frames(1);
    EXPECT_FALSE(run.t.engine.time().held());
    EXPECT_TRUE(run.frozen()) << "after a crash revive the run waits for continue";
    ASSERT_TRUE(test::tap(run.t, "OnContinueClick"));
    const int64_t gameAt = run.t.engine.time().gameMicros();
    run.t.frames(6);
    EXPECT_NEAR(run.t.engine.time().gameMicros(), gameAt + 100000, 10);
}

}  // namespace
}  // namespace rl
