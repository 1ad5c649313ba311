/*
 * Checks the component that owns an interstitial: with the stored switch at 1 it makes a new ad on
 * each activation and shows it on request once loaded, and with the switch at 0 it holds no ad.
 */
#include <gtest/gtest.h>

#include "ads/house_ads.hpp"
#include "ads/show_interstitial.hpp"
#include "progress/store_keys.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct Rig {
    test::TestEngine t;
    HouseAdService ads{t.engine};
    ShowInterstitial* spot = nullptr;

    explicit Rig(int showAds) {
        t.engine.setAds(ads);
        // Stored before the load, because the component is first activated with the scene and
        // decides then whether to make an ad.
        t.prefs.SetInt(key::showAds, showAds);
        t.load("Menu", [this](Scene& s) { spot = &s.addRoot("Ads").add<ShowInterstitial>(); });
    }
};

TEST(ShowInterstitial, LoadsOnEveryActivationAndShowsOnceLoaded) {
    Rig rig(1);
    const InterstitialAd* first = rig.spot->ad();
    ASSERT_NE(first, nullptr);
    rig.spot->ShowInterstitialAd();  // not loaded yet: nothing
    EXPECT_EQ(rig.ads.showing(), nullptr);
    rig.t.frames(60);
    rig.spot->object().hide();
    rig.spot->object().show();
    EXPECT_NE(rig.spot->ad(), first) << "a new ad for every activation";
    // The replacement ad needs a loading time of its own; the first wait went to the ad it
    // replaced.
    rig.t.frames(60);
    rig.spot->ShowInterstitialAd();
    EXPECT_EQ(rig.ads.showing(), rig.spot->ad());
    EXPECT_EQ(rig.t.log.captured(), (std::vector<std::string>{"hello", "hello"}));
}

TEST(ShowInterstitial, WithAdsOffItOnlyLogs) {
    Rig rig(0);
    EXPECT_EQ(rig.spot->ad(), nullptr);
    rig.t.frames(120);
    rig.spot->ShowInterstitialAd();
    EXPECT_EQ(rig.ads.showing(), nullptr);
    EXPECT_EQ(rig.t.log.captured(), (std::vector<std::string>{"hello"}));
}

}  // namespace
}  // namespace rl
