#pragma once
// A stand-alone interstitial: every activation loads a new one (when the
// stored "showAds" is 1), and ShowInterstitialAd, bound to a control by the
// scene set-up, shows it once it has loaded.

#include <memory>

#include "platform/core/component.hpp"

namespace rl {

class InterstitialAd;

class ShowInterstitial : public ComponentOf<ShowInterstitial> {
public:
    void onActivated() override;
    void ShowInterstitialAd();

    const InterstitialAd* ad() const { return interstitial.get(); }

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&ShowInterstitial::ShowInterstitialAd>("ShowInterstitialAd"),
    };

private:
    std::shared_ptr<InterstitialAd> interstitial;  // the one loaded last; none while ads are off
};

}  // namespace rl
