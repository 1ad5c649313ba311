/*
 * Loads an interstitial on activation while the stored flag is 1 and shows it on request, reading
 * the flag again because it may have changed since the load.
 */
#include "ads/show_interstitial.hpp"

#include "ads/ad_config.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"

namespace rl {

void ShowInterstitial::onActivated() {
    if (engine().prefs().GetInt(key::showAds) != 1) return;
    interstitial = engine().ads().createInterstitial(adUnits().interstitial);
    interstitial->load(AdRequest::plain());
}

void ShowInterstitial::ShowInterstitialAd() {
    engine().log().line("hello");
    // The pointer stays null until an activation finds the flag at 1, so it is tested before
    // isLoaded().
    if (engine().prefs().GetInt(key::showAds) == 1 && interstitial && interstitial->isLoaded()) interstitial->show();
}

}  // namespace rl
