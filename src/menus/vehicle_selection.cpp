#include "menus/vehicle_selection.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/scene_links.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "shared/scene_names.hpp"

namespace rl {

namespace {

struct Offer {
    const char* prompt;
    int32_t price;  // coins
};

// In carousel order: jeep, bike, fwheel, car1, car2.
constexpr std::array<Offer, 5> kOffers{{
    {"WOULD YOU LIKE TO PURCHASE THIS JEEP FOR 10,000 COINS?", 10000},
    {"WOULD YOU LIKE TO PURCHASE THIS DIRT BIKE FOR 50,000 COINS?", 50000},
    {"WOULD YOU LIKE TO PURCHASE THIS POWERFUL FOUR WHEELER FOR 100,000 COINS?", 100000},
    {"WOULD YOU LIKE TO PURCHASE THIS STABLE CAR FOR 120,000 COINS?", 120000},
    {"WOULD YOU LIKE TO PURCHASE THIS RACE CAR FOR 150,000 COINS?", 150000},
}};

}  // namespace

void VehicleSelection::onCreate() {
    carsSelected = {JeepSelected, BikeSelected, FWheelSelected, Car1Selected, Car2Selected};
    carsUnselected = {JeepUnselected, BikeUnselected, FWheelUnselected, Car1Unselected, Car2Unselected};
}

bool VehicleSelection::owned(int32_t i) const { return engine().prefs().GetInt(kVehicleFlags[i]) == 1; }

void VehicleSelection::display(int32_t i) {
    if (mainImage) mainImage->sprite = carsSelected[i];
    if (owned(i)) {
        setShown(hLock, false);
        engine().prefs().SetString(key::vehicle, kVehicleFlags[i].name);
        setShown(highlightBtn, true);
    } else {
        setShown(hLock, true);
        setShown(highlightBtn, false);
    }
    const int32_t left = (i + 4) % 5;
    const int32_t right = (i + 1) % 5;
    if (leftImage) leftImage->sprite = carsUnselected[left];
    setShown(lLock, !owned(left));
    if (rightImage) rightImage->sprite = carsUnselected[right];
    setShown(rLock, !owned(right));
}

void VehicleSelection::onBegin() {
    setShown(buyPopup, false);
    const std::string stored = engine().prefs().GetString(key::vehicle);
    for (int32_t i = 0; i < 5; ++i)
        if (stored == kVehicleFlags[i].name) currentVehicle = i;
    if (currentVehicle >= 0 && currentVehicle <= 4) display(currentVehicle);
}

void VehicleSelection::OnLeftArrowClick() {
    currentVehicle = currentVehicle <= 0 ? 4 : currentVehicle - 1;
    display(currentVehicle);
}

void VehicleSelection::OnRightArrowClick() {
    currentVehicle = currentVehicle >= 4 ? 0 : currentVehicle + 1;
    display(currentVehicle);
}

void VehicleSelection::HighlightedLockClick() {
    // Only reachable while a listed vehicle is centred; anything else shows
    // no prompt rather than reading past the table.
    if (currentVehicle < 0 || currentVehicle > 4) return;
    setShown(buyPopup, true);
    setFirstText(buyPopup, kOffers[currentVehicle].prompt);
}

void VehicleSelection::OnYesClick() {
    if (currentVehicle < 0 || currentVehicle > 4) return;
    PrefsStore& prefs = engine().prefs();
    if (owned(currentVehicle)) {
        // Owned by now (the store changed under the open popup): nothing is
        // charged; it becomes the chosen vehicle, as stepping onto it would.
        prefs.SetString(key::vehicle, kVehicleFlags[currentVehicle].name);
        setShown(hLock, false);
        setShown(buyPopup, false);
        setShown(highlightBtn, true);
        return;
    }
    const int32_t coins = prefs.GetInt(key::coins);
    const int32_t price = kOffers[currentVehicle].price;
    if (coins >= price) {
        prefs.SetInt(kVehicleFlags[currentVehicle], 1);
        prefs.SetString(key::vehicle, kVehicleFlags[currentVehicle].name);
        setShown(hLock, false);
        prefs.SetInt(key::coins, coins - price);
        setShown(buyPopup, false);
        setShown(highlightBtn, true);
    } else {
        setFirstText(buyPopup, "INSUFFICIENT BALANCE");
    }
}

void VehicleSelection::OnNoClick() { setShown(buyPopup, false); }

void VehicleSelection::OnHighlightClick() {
    if (hLock == nullptr || !hLock->showing()) callLater<&VehicleSelection::WaitALittle>(1.0f);
}

void VehicleSelection::WaitALittle() { engine().loadScene(kGameplayScene); }

}  // namespace rl
