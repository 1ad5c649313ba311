/*
 * Copies the centred vehicle's table entry into the card's widgets, but only in a frame where the
 * carousel's index differs from the one last shown.
 */
#include "menus/vehicle_card.hpp"

#include <string>

#include "catalogue/vehicle_stats.hpp"
#include "catalogue/vehicles.hpp"
#include "menus/vehicle_selection.hpp"
#include "platform/core/number_text.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"

namespace rl {

void VehicleCard::show() {
    if (!carousel) return;
    const int i = carousel->currentVehicle;
    // An index outside the table leaves the previous card standing; shown_ starts at -1, so the
    // first valid index fills it.
    if (i == shown_ || i < 0 || i >= kVehicleCount) return;
    shown_ = i;
    const VehicleDef& v = kVehicles[static_cast<size_t>(i)];
    if (name) name->text = std::string(v.name);
    if (price) price->text = numberText(static_cast<int64_t>(v.price));
    const VehicleStats s = compareVehicle(v, kVehicles.data(), kVehicles.size());
    if (speed) speed->setFillAmount(s.speed);
    if (climbing) climbing->setFillAmount(s.climbing);
    if (stability) stability->setFillAmount(s.stability);
}

}  // namespace rl
