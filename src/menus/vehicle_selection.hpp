#pragma once
// The vehicle carousel: one vehicle large in the centre and its neighbours
// small at the sides, stepping left and right with wrap-around. A locked
// vehicle wears a lock and is sold for coins through a yes/no popup; an owned
// one is chosen for the next run the moment the carousel stops on it.

#include <array>
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/sprite.hpp"

namespace rl {

class UiImage;

class VehicleSelection : public ComponentOf<VehicleSelection> {
public:
    Ref<SceneObject> buyPopup;
    Ref<SceneObject> highlightBtn;
    Sprite Car1Selected, Car2Selected, BikeSelected, FWheelSelected, JeepSelected;
    Sprite Car1Unselected, Car2Unselected, BikeUnselected, FWheelUnselected, JeepUnselected;
    Ref<SceneObject> lLock;
    Ref<SceneObject> rLock;
    Ref<SceneObject> hLock;
    Ref<UiImage> leftImage;
    Ref<UiImage> rightImage;
    Ref<UiImage> mainImage;
    int32_t currentVehicle = 1;

    void onCreate() override;
    void onBegin() override;

    void OnLeftArrowClick();
    void OnRightArrowClick();
    void HighlightedLockClick();
    // Buys the centred vehicle; one that is owned by now is never charged.
    void OnYesClick();
    void OnNoClick();
    void OnHighlightClick();
    void WaitALittle();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&VehicleSelection::OnLeftArrowClick>("OnLeftArrowClick"),
        bind<&VehicleSelection::OnRightArrowClick>("OnRightArrowClick"),
        bind<&VehicleSelection::HighlightedLockClick>("HighlightedLockClick"),
        bind<&VehicleSelection::OnYesClick>("OnYesClick"),
        bind<&VehicleSelection::OnNoClick>("OnNoClick"),
        bind<&VehicleSelection::OnHighlightClick>("OnHighlightClick"),
        bind<&VehicleSelection::WaitALittle>("WaitALittle"),
    };

private:
    void display(int32_t i);
    bool owned(int32_t i) const;

    std::array<Sprite, 5> carsSelected;
    std::array<Sprite, 5> carsUnselected;
};

}  // namespace rl
