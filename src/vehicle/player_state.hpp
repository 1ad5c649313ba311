#pragma once
// The run's player record on "MAIN": makes the stored vehicle the only live
// one, turns the on-screen pedals into the drive controller's flags, and books
// coins and diamonds won during the run into the store.

#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class MyCarController;

class PlayerState : public ComponentOf<PlayerState> {
public:
    int32_t Coins = 0;        // copy of the stored "coins" as last read or written here
    int32_t Diamonds = 0;     // copy of the stored "diamonds"
    Ref<SceneObject> player;  // the live vehicle, found on begin
    bool playState = true;    // false while the run is paused
    // The vehicle objects, one per vehicle of the table of vehicles and in its
    // order (jeep, bike, fwheel, car1, car2), each named like its id.
    std::vector<Ref<SceneObject>> vehicles;

    void onCreate() override;
    void onBegin() override;

    void OnAcceleratorHoldDown();
    void OnAcceleratorLetGo();
    void OnBrakeHoldDown();
    void OnBrakeLetGo();
    void OnAcquireCoin(int32_t coinValue);
    void OnAcquireDiamond();

    MyCarController* controller() const;

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&PlayerState::OnAcceleratorHoldDown>("OnAcceleratorHoldDown"),
        bind<&PlayerState::OnAcceleratorLetGo>("OnAcceleratorLetGo"),
        bind<&PlayerState::OnBrakeHoldDown>("OnBrakeHoldDown"),
        bind<&PlayerState::OnBrakeLetGo>("OnBrakeLetGo"),
    };

private:
    void activateVehicle(int index);

    Ref<MyCarController> playerController;
};

}  // namespace rl
