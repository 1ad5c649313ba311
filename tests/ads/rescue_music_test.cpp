// A rescue brings the music back only when the player has it switched on.

#include <gtest/gtest.h>

#include "front_door.hpp"
#include "live_run.hpp"
#include "progress/store_keys.hpp"

namespace rl {
namespace {

struct MusicCase {
    const char* name;
    int music;      // the stored switch
    bool crash;     // the stop: a crash, else an empty tank
    bool rewarded;  // a rewarded ad is watched, else an interstitial stands in
};

class RescueMusic : public ::testing::TestWithParam<MusicCase> {};

TEST_P(RescueMusic, FollowsTheSwitch) {
    const MusicCase& c = GetParam();
    HouseAdSettings settings;
    if (!c.rewarded) settings.rewardedLoadSeconds.reset();
    test::LiveRun run(settings, [&](PrefsStore& p) { p.SetInt(key::music, c.music); });
    ASSERT_EQ(run.musicPlaying(), c.music == 1);
    if (c.crash)
        run.crash();
    else
        run.runDry();
    ASSERT_TRUE(run.frozen());
    EXPECT_FALSE(run.musicPlaying()) << "a stop silences the music";

    ASSERT_TRUE(test::tap(run.t, "OnWatchYes"));
    ASSERT_NE(run.ads.showing(), nullptr);
    if (c.rewarded) run.watchAdCountdown();
    ASSERT_TRUE(test::tap(run.t, "OnCloseAd"));
    run.t.frames(1);
    ASSERT_TRUE(run.fuel->showedRewardedAd);
    EXPECT_EQ(run.musicPlaying(), c.music == 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RescueMusic,
                         ::testing::Values(MusicCase{"OffCrashRewarded", 0, true, true},
                                           MusicCase{"OffDryRewarded", 0, false, true},
                                           MusicCase{"OffDryInterstitial", 0, false, false},
                                           MusicCase{"OffCrashInterstitial", 0, true, false},
                                           MusicCase{"OnCrashRewarded", 1, true, true},
                                           MusicCase{"OnDryInterstitial", 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl
