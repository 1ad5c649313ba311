#pragma once
// The main menu: one home screen with two sub-panels (the vehicle carousel and
// the stage list), and two screens that open over it (tuning and settings)
// with fades. Shows the coin and diamond balances, starts a run one second
// after the start control, and quits on the back key.

#include "platform/component.hpp"

namespace rl {

class MainMenuManager : public ComponentOf<MainMenuManager> {
public:
    SceneObject* HomeScreen = nullptr;  // never hidden, only faded
    SceneObject* SettingsPanel = nullptr;
    SceneObject* TuningScreen = nullptr;
    SceneObject* VehiclePanel = nullptr;
    SceneObject* StagePanel = nullptr;
    SceneObject* coinsVal = nullptr;
    SceneObject* DiamondsVal = nullptr;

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

    void remapReferences(const RefMap& m) override;

protected:
    void bindMethods() override;
};

}  // namespace rl
