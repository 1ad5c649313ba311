#pragma once
// The vehicle carousel: one vehicle large in the centre and its neighbours
// small at the sides, stepping left and right with wrap-around through the
// table of vehicles, each shown by its picture. A locked vehicle wears a lock
// and is sold for coins (its price and question in the table) through a
// yes/no popup; an owned one is chosen for the next run the moment the
// carousel stops on it.

#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class UiImage;

class VehicleSelection : public ComponentOf<VehicleSelection> {
public:
    Ref<SceneObject> buyPopup;
    Ref<SceneObject> highlightBtn;
    Ref<SceneObject> lLock;
    Ref<SceneObject> rLock;
    Ref<SceneObject> hLock;
    Ref<UiImage> leftImage;
    Ref<UiImage> rightImage;
    Ref<UiImage> mainImage;
    int32_t currentVehicle = 1;  // its place in the table of vehicles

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
};

}  // namespace rl
