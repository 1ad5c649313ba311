#pragma once
// The card of the carousel's centred vehicle: its name, bars for its speed,
// climbing and stability against the other vehicles, measured from the table
// of vehicles (catalogue/vehicle_stats.hpp), and its price, which the scene
// shows on the BUY control beside the lock of a locked vehicle. It follows
// the carousel every frame; it stores nothing and sells nothing itself.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class UiImage;
class UiText;
class VehicleSelection;

class VehicleCard : public ComponentOf<VehicleCard> {
public:
    Ref<VehicleSelection> carousel;
    Ref<UiText> name;
    Ref<UiText> price;
    Ref<UiImage> speed;  // bars, filled from 0 to 1
    Ref<UiImage> climbing;
    Ref<UiImage> stability;

    void onBegin() override { show(); }
    void onFrame() override { show(); }

private:
    void show();
    int shown_ = -1;  // the vehicle shown now, by its place in the table
};

}  // namespace rl
