#pragma once
// The two ad unit identifiers the game places its ads with, in the one place
// they are configured. Both the run's rescue and ShowInterstitial use the same
// interstitial unit. The environment variables RIDGELINE_AD_INTERSTITIAL and
// RIDGELINE_AD_REWARDED override them; an empty value counts as unset.

#include <string>

namespace rl {

inline constexpr const char* kDefaultInterstitialUnit = "ridgeline-house/interstitial";
inline constexpr const char* kDefaultRewardedUnit = "ridgeline-house/rewarded";

struct AdUnits {
    std::string interstitial;
    std::string rewarded;
};

// The units for these override values (null or empty: the default).
AdUnits adUnitsFrom(const char* interstitialOverride, const char* rewardedOverride);
// The units for this process, read from the environment on every call, so a
// test may change it.
AdUnits adUnits();

}  // namespace rl
