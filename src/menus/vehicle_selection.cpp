/*
 * Keeps one index into the vehicle table and redraws the centre, both neighbours and their locks
 * from it after each step. Ownership and the chosen vehicle live in the preferences store, so
 * display reads the flags afresh and also writes the chosen id when the centred vehicle is owned.
 * A locked one goes through HighlightedLockClick, which opens the popup, and then OnYesClick or
 * OnNoClick.
 */
#include "menus/vehicle_selection.hpp"

#include <string>

#include "catalogue/vehicles.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_links.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/sprite.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "shared/scene_names.hpp"

namespace rl {

namespace {

constexpr int32_t kCount = kVehicleCount;

bool listed(int32_t i) { return i >= 0 && i < kCount; }

const VehicleDef& vehicleAt(int32_t i) { return kVehicles[static_cast<size_t>(i)]; }

Sprite pictureOf(int32_t i) { return {std::string(vehicleAt(i).look.picture)}; }

}  // namespace

// The flags are indexed like the vehicle table, so i must be a listed index; only a stored 1
// counts as owned.
bool VehicleSelection::owned(int32_t i) const { return engine().prefs().GetInt(kVehicleFlags[i]) == 1; }

void VehicleSelection::display(int32_t i) {
    if (mainImage) mainImage->sprite = pictureOf(i);
    if (owned(i)) {
        setShown(hLock, false);
        engine().prefs().SetString(key::vehicle, vehicleAt(i).id);
        setShown(highlightBtn, true);
    } else {
        setShown(hLock, true);
        setShown(highlightBtn, false);
    }
    // Adding kCount before the modulo keeps the left index from going negative: with 5 vehicles
    // and i = 0, (0 + 5 - 1) % 5 gives 4, the last one.
    const int32_t left = (i + kCount - 1) % kCount;
    const int32_t right = (i + 1) % kCount;
    if (leftImage) leftImage->sprite = pictureOf(left);
    setShown(lLock, !owned(left));
    if (rightImage) rightImage->sprite = pictureOf(right);
    setShown(rLock, !owned(right));
}

void VehicleSelection::onBegin() {
    setShown(buyPopup, false);
    // A stored id that yields a negative index leaves currentVehicle at the value it was set up
    // with.
    if (const int i = vehicleIndex(engine().prefs().GetString(key::vehicle)); i >= 0) currentVehicle = i;
    if (listed(currentVehicle)) display(currentVehicle);
}

void VehicleSelection::OnLeftArrowClick() {
    currentVehicle = currentVehicle <= 0 ? kCount - 1 : currentVehicle - 1;
    display(currentVehicle);
}

void VehicleSelection::OnRightArrowClick() {
    currentVehicle = currentVehicle >= kCount - 1 ? 0 : currentVehicle + 1;
    display(currentVehicle);
}

void VehicleSelection::HighlightedLockClick() {
    // Only reachable while a listed vehicle is centred; anything else shows
    // no prompt rather than reading past the table.
    if (!listed(currentVehicle)) return;
    setShown(buyPopup, true);
    setFirstText(buyPopup, vehicleAt(currentVehicle).prompt);
}

void VehicleSelection::OnYesClick() {
    if (!listed(currentVehicle)) return;
    PrefsStore& prefs = engine().prefs();
    if (owned(currentVehicle)) {
        // Owned by now (the store changed under the open popup): nothing is
        // charged; it becomes the chosen vehicle, as stepping onto it would.
        prefs.SetString(key::vehicle, vehicleAt(currentVehicle).id);
        setShown(hLock, false);
        setShown(buyPopup, false);
        setShown(highlightBtn, true);
        return;
    }
    const int32_t coins = prefs.GetInt(key::coins);
    const int32_t price = vehicleAt(currentVehicle).price;
    // Having exactly the price is enough: 500 coins buy a vehicle priced 500 and leave 0.
    if (coins >= price) {
        prefs.SetInt(kVehicleFlags[currentVehicle], 1);
        prefs.SetString(key::vehicle, vehicleAt(currentVehicle).id);
        setShown(hLock, false);
        prefs.SetInt(key::coins, coins - price);
        setShown(buyPopup, false);
        setShown(highlightBtn, true);
    } else {
        // The popup stays open with this text; the next HighlightedLockClick puts the vehicle's
        // question back.
        setFirstText(buyPopup, "INSUFFICIENT BALANCE");
    }
}

void VehicleSelection::OnNoClick() { setShown(buyPopup, false); }

void VehicleSelection::OnHighlightClick() {
    // A showing lock blocks the start; with no lock object linked, the vehicle counts as unlocked
    // here.
    if (hLock == nullptr || !hLock->showing()) callLater<&VehicleSelection::WaitALittle>(1.0f);
}

void VehicleSelection::WaitALittle() { engine().loadScene(kGameplayScene); }

}  // namespace rl
