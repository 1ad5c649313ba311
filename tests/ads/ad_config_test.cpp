/*
 * Checks how the ad unit ids are chosen: adUnitsFrom takes the two overrides as arguments, adUnits
 * reads them from the environment, and an id without an override falls back to its default.
 */
#include <gtest/gtest.h>

#include "ads/ad_config.hpp"

namespace rl {
namespace {

TEST(AdConfig, OverridesReplaceTheDefaultsOneByOne) {
    struct Case {
        const char* interstitial;
        const char* rewarded;
        std::string wantInterstitial, wantRewarded;
    };
    for (const Case& c :
         {Case{nullptr, nullptr, kDefaultInterstitialUnit, kDefaultRewardedUnit},
          Case{"", "", kDefaultInterstitialUnit, kDefaultRewardedUnit},
          Case{"net/int-1", nullptr, "net/int-1", kDefaultRewardedUnit},
          Case{nullptr, "net/rew-2", kDefaultInterstitialUnit, "net/rew-2"}, Case{"a", "b", "a", "b"}}) {
        const AdUnits u = adUnitsFrom(c.interstitial, c.rewarded);
        EXPECT_EQ(u.interstitial, c.wantInterstitial);
        EXPECT_EQ(u.rewarded, c.wantRewarded);
    }
    // With equal defaults, a fallback to the wrong one would pass unnoticed above.
    EXPECT_NE(std::string(kDefaultInterstitialUnit), kDefaultRewardedUnit);
}

TEST(AdConfig, TheEnvironmentIsRead) {
    setenv("RIDGELINE_AD_REWARDED", "env/rewarded", 1);
    // Removed first, so a value inherited from the shell can't change the interstitial result.
    unsetenv("RIDGELINE_AD_INTERSTITIAL");
    const AdUnits u = adUnits();
    unsetenv("RIDGELINE_AD_REWARDED");
    EXPECT_EQ(u.rewarded, "env/rewarded");
    EXPECT_EQ(u.interstitial, kDefaultInterstitialUnit);
}

}  // namespace
}  // namespace rl
