#pragma once
// The live vehicle's fuel tank, on "MAIN". Fuel burns while a pedal drives the
// vehicle faster than 1.5 m/s; the gauge follows; an empty tank cuts the drive
// and, four seconds of game time later, freezes the run with the low-fuel
// panels, which offer the run's one ad rescue. B starts the booster.
//
// Fuel is in units: a full tank is 100 and the gauge shows fuel / 100.
//
// It also holds the run's two ads. On activation (when the stored "showAds"
// is 1) it creates and loads an interstitial and a rewarded ad; accepting an
// offer shows the rewarded ad, or the interstitial in its place (granting the
// rescue at once), or with neither ready ends the run. The reward fills the
// tank and, after a crash, sets the vehicle back on its wheels; the music comes
// back only when "music" is on.

#include <cstdint>
#include <memory>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class UiImage;
class MyCarController;
class Ad;
class InterstitialAd;
class RewardedAd;
struct AdReward;
struct AdClosed;
struct SoundClip;

class FuelManagement : public ComponentOf<FuelManagement> {
public:
    float fuel = 100.0f;
    Ref<UiImage> fuelImg;
    float fuelDepletingSpeed = 10.0f;  // units per second of game time, set on begin
    Ref<SceneObject> PlayerVehicle;
    Ref<SceneObject> deathPanel;    // first text label: its title
    Ref<SceneObject> watchAdPanel;  // title, question, yes and no
    const SoundClip* LowFuel = nullptr;
    const SoundClip* music = nullptr;
    bool showedRewardedAd = false;  // the run's one rescue has been granted
    bool death = false;             // the open offer is for a crash, not an empty tank
    Ref<SceneObject> revive;

    void onActivated() override;
    void onBegin() override;
    void onFrame() override;
    void onDeactivated() override;

    void waitAndCheck();
    // A fuel can fills the tank to 100, whatever it held.
    void AcquiredFuel();
    void OnWatchYes();
    void OnWatchNo();
    void OnContinueClick();
    // The on-screen booster control: starts the booster as the B key does.
    void OnBoosterPress();
    // Shows the rewarded ad when one is ready, else the interstitial (and
    // grants the rescue at once). With no ad to show, the run ends on the
    // death panel.
    void ShowRewardedAd();
    // The rewarded ad's notifications; both ignore what they carry.
    void HandleUserEarnedReward(const Ad& sender, const AdReward& args);
    void HandleRewardedAdClosed(const Ad& sender, const AdClosed& args);

    const InterstitialAd* interstitialAd() const { return interstitial.get(); }
    const RewardedAd* rewardedVideo() const { return rewardedAd.get(); }

    MyCarController* controller() const;

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&FuelManagement::waitAndCheck>("waitAndCheck"),
        bind<&FuelManagement::OnWatchYes>("OnWatchYes"),
        bind<&FuelManagement::OnWatchNo>("OnWatchNo"),
        bind<&FuelManagement::OnContinueClick>("OnContinueClick"),
        bind<&FuelManagement::OnBoosterPress>("OnBoosterPress"),
    };

private:
    // The rescue, after the handle's own bookkeeping: steps shared by the
    // reward and the interstitial that stands in for it.
    void grantRescue();

    Ref<MyCarController> playerController;
    std::shared_ptr<InterstitialAd> interstitial;  // none while ads are off
    std::shared_ptr<RewardedAd> rewardedAd;
    int64_t lastCheckQueuedAt_ = -1;  // game microseconds of the last queued check
};

}  // namespace rl
