/*
 * Chooses each ad unit on its own, so overriding one leaves the other at its default.
 */
#include "ads/ad_config.hpp"

#include <cstdlib>

namespace rl {

namespace {

std::string orDefault(const char* value, const char* fallback) {
    // The null test must come first: getenv gives null for an unset variable.
    return value != nullptr && *value != '\0' ? std::string(value) : std::string(fallback);
}

}  // namespace

AdUnits adUnitsFrom(const char* interstitialOverride, const char* rewardedOverride) {
    return {orDefault(interstitialOverride, kDefaultInterstitialUnit),
            orDefault(rewardedOverride, kDefaultRewardedUnit)};
}

AdUnits adUnits() {
    return adUnitsFrom(std::getenv("RIDGELINE_AD_INTERSTITIAL"), std::getenv("RIDGELINE_AD_REWARDED"));
}

}  // namespace rl
