#pragma once
// The main menu: one home screen with two sub-panels (the vehicle carousel and
// the stage list), and two screens that open over it (tuning and settings)
// with fades. Shows the coin and diamond balances, starts a run one second
// after the start control, and quits on the back key. A screen reopened while
// it is still closing stays open.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class MainMenuManager : public ComponentOf<MainMenuManager> {
public:
    Ref<SceneObject> HomeScreen;  // never hidden, only faded
    Ref<SceneObject> SettingsPanel;
    Ref<SceneObject> TuningScreen;
    Ref<SceneObject> VehiclePanel;
    Ref<SceneObject> StagePanel;
    Ref<SceneObject> coinsVal;
    Ref<SceneObject> DiamondsVal;

    void onBegin() override;
    void onFrame() override;

    void OnVehiclePress();
    void OnStagePress();
    void OnStartPress();
    void OnTuningClick();
    void OnTuningBackClick();
    void OnSettingsClick();
    void OnSettingsBack();
    void WaitALittle();
    void SetTuningOff();
    void OnSettingsDisappear();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&MainMenuManager::OnVehiclePress>("OnVehiclePress"),
        bind<&MainMenuManager::OnStagePress>("OnStagePress"),
        bind<&MainMenuManager::OnStartPress>("OnStartPress"),
        bind<&MainMenuManager::OnTuningClick>("OnTuningClick"),
        bind<&MainMenuManager::OnTuningBackClick>("OnTuningBackClick"),
        bind<&MainMenuManager::OnSettingsClick>("OnSettingsClick"),
        bind<&MainMenuManager::OnSettingsBack>("OnSettingsBack"),
        bind<&MainMenuManager::WaitALittle>("WaitALittle"),
        bind<&MainMenuManager::SetTuningOff>("SetTuningOff"),
        bind<&MainMenuManager::OnSettingsDisappear>("OnSettingsDisappear"),
    };

private:
    // A screen closes 0.3 s after its back control, by a delayed call that
    // cannot be withdrawn. A later open wins over an earlier close: the hide
    // only happens when the last of the pending closes comes due and the
    // screen was not opened again since.
    struct Closing {
        bool open = false;
        int pendingHides = 0;
    };
    Closing tuning_, settings_;
};

}  // namespace rl
