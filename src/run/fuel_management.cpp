#include "run/fuel_management.hpp"

#include <cassert>
#include <vector>

#include "ads/ad_config.hpp"
#include "platform/ads/ad_service.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_image.hpp"
#include "progress/store_keys.hpp"
#include "progress/upgrade_level.hpp"
#include "run/death.hpp"
#include "run/panel_text.hpp"
#include "run/run_music.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {

MyCarController* FuelManagement::controller() const { return playerController; }

void FuelManagement::onActivated() {
    // New handles on every activation; a handle is never loaded twice.
    if (engine().prefs().GetInt(key::showAds) == 1) {
        const AdUnits units = adUnits();
        AdService& ads = engine().ads();
        interstitial = ads.createInterstitial(units.interstitial);
        interstitial->load(AdRequest::plain());
        rewardedAd = ads.createRewarded(units.rewarded);
        rewardedAd->load(AdRequest::plain());
    }
    if (rewardedAd) {
        rewardedAd->userEarnedReward.add(*this, &FuelManagement::HandleUserEarnedReward);
        rewardedAd->closed.add(*this, &FuelManagement::HandleRewardedAdClosed);
    }
}

void FuelManagement::onDeactivated() {
    if (!rewardedAd) return;
    rewardedAd->userEarnedReward.remove(*this, &FuelManagement::HandleUserEarnedReward);
    rewardedAd->closed.remove(*this, &FuelManagement::HandleRewardedAdClosed);
}

void FuelManagement::onBegin() {
    fuel = 100.0f;
    if (fuelImg) fuelImg->setFillAmount(1.0f);
    PlayerVehicle = scene().findWithTag("Player");
    assert(PlayerVehicle && "the run has a live vehicle");
    playerController = PlayerVehicle ? PlayerVehicle->get<MyCarController>() : nullptr;
    // Single precision throughout: the level as a float times the float -0.65.
    const float level = static_cast<float>(readUpgradeLevel(engine().prefs(), key::fuel));
    fuelDepletingSpeed = level * -0.65f + 10.0f;
}

void FuelManagement::onFrame() {
    if (!playerController) return;
    // drain: only the two pedals count as driving
    if (playerController->GoForward || playerController->BrakePressed) {
        const Body2D* body = PlayerVehicle->get<Body2D>();
        const float vx = body ? body->getLinearVelocity().x : 0.0f;
        if ((vx > 1.5f || vx < -1.5f) && fuel > 0.0f) fuel = fuel - fuelDepletingSpeed * engine().time().deltaTime();
    }
    // booster key (the on-screen control is OnBoosterPress)
    if (engine().input().wentDown(Key::B)) playerController->StartBooster();
    // gauge (the widget clamps a slightly negative tank to empty)
    if (fuelImg) fuelImg->setFillAmount(fuel / 100.0f);
    // empty tank: one pending check is queued for every such frame in which
    // game time moved. While time stands still (the low-fuel panel, a pause)
    // another check would come due at the very same moment as the last one
    // and repeat it, so none is added: the queue would otherwise grow by 60 a
    // second for as long as the panel stays up.
    if (fuel <= 0.0f) {
        playerController->HasFuel = false;
        const int64_t now = engine().time().gameMicros();
        if (now != lastCheckQueuedAt_) {
            lastCheckQueuedAt_ = now;
            callLater<&FuelManagement::waitAndCheck>(4.0f);
        }
    }
}

void FuelManagement::waitAndCheck() {
    if (fuel > 0.0f) return;
    if (AudioPlayer* m = runMusic(scene())) m->stop();
    if (AudioPlayer* own = object().get<AudioPlayer>()) {
        own->setClip(LowFuel);
        own->play();
    }
    engine().time().setTimeScale(0.0f);
    setPanelText(deathPanel, 0, "LOW FUEL\n");
    showPanel(deathPanel);
    if (showedRewardedAd) return;
    death = false;
    showPanel(watchAdPanel);
    setPanelText(watchAdPanel, 0, "LOW FUEL\n");
    setPanelText(watchAdPanel, 1, "WATCH AD FOR MORE FUEL?\n");
}

void FuelManagement::AcquiredFuel() {
    fuel = 100.0f;
    if (fuelImg) fuelImg->setFillAmount(1.0f);
}

void FuelManagement::OnWatchYes() {
    hidePanel(watchAdPanel);
    ShowRewardedAd();
}

void FuelManagement::OnWatchNo() {
    hidePanel(watchAdPanel);
    showPanel(deathPanel);
}

void FuelManagement::OnBoosterPress() {
    if (playerController) playerController->StartBooster();
}

void FuelManagement::OnContinueClick() {
    hidePanel(revive);
    hidePanel(deathPanel);
    engine().time().setTimeScale(1.0f);
}

void FuelManagement::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->isLoaded()) {
        // The outcome arrives later, by notification.
        rewardedAd->show();
        return;
    }
    if (interstitial && interstitial->isLoaded()) {
        // Nothing has to be watched to the end: the rescue is granted now.
        interstitial->show();
        grantRescue();
        return;
    }
    // Nothing ready (or ads are off): the run is over, the rescue unused.
    showPanel(deathPanel);
}

void FuelManagement::HandleUserEarnedReward(const Ad&, const AdReward&) {
    // Closing this ad must no longer end the run.
    if (rewardedAd) rewardedAd->closed.remove(*this, &FuelManagement::HandleRewardedAdClosed);
    grantRescue();
}

void FuelManagement::HandleRewardedAdClosed(const Ad&, const AdClosed&) {
    // Closed before the reward: the run is over. The death panel keeps the
    // title the stop gave it; a reward that still comes hides it again.
    hidePanel(watchAdPanel);
    showPanel(deathPanel);
}

void FuelManagement::grantRescue() {
    showedRewardedAd = true;
    hidePanel(deathPanel);
    hidePanel(watchAdPanel);
    if (PlayerVehicle)
        if (MyCarController* c = PlayerVehicle->get<MyCarController>()) c->HasFuel = true;
    AcquiredFuel();
    // The music comes back for either rescue, unless the player switched it
    // off (read as the music of a scene is, an absent switch counting as on).
    if (engine().prefs().GetInt(key::music, 1) == 1)
        if (AudioPlayer* m = runMusic(scene())) m->play();
    if (death) {
        // A crash: the vehicle is set back on its wheels; the game stays
        // frozen until the revive panel's continue.
        if (SceneObject* live = scene().findWithTag("Player"))
            if (Death* d = live->getInChildren<Death>()) d->OnRevive();
        return;
    }
    if (AudioPlayer* own = object().get<AudioPlayer>()) own->setClip(music);
    engine().time().setTimeScale(1.0f);
}

}  // namespace rl
