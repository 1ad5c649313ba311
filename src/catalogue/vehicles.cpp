/*
 * Finds vehicles by id in kVehicles, and stops the build when the table and the store's ownership
 * flags or first-run choice disagree.
 */
#include "catalogue/vehicles.hpp"

#include "catalogue/ownership_keys.hpp"

namespace rl {

static_assert(ownership::idsUnique(kVehicles), "two vehicles have the same id");
static_assert(ownership::flagsStored(kVehicles),
              "a vehicle's id is not an integer key of kStoreKeys: add its ownership flag, with its first-run value, "
              "to progress/store_keys.hpp");
static_assert(ownership::sameIdsInOrder(kVehicles, kVehicleFlags),
              "kVehicleFlags in progress/store_keys.hpp must list the vehicles of kVehicles, in the same order");
static_assert(ownership::firstRunChoiceListed("vehicle", kVehicles),
              "the first-run value of \"vehicle\" is not the id of a vehicle");

// Points into the constexpr table itself, so the result stays valid for the life of the program
// and must not be freed.
const VehicleDef* findVehicle(std::string_view id) {
    const int i = vehicleIndex(id);
    return i < 0 ? nullptr : &kVehicles[static_cast<size_t>(i)];
}

int vehicleIndex(std::string_view id) {
    for (int i = 0; i < kVehicleCount; ++i)
        if (kVehicles[static_cast<size_t>(i)].id == id) return i;
    // An unknown id ends here; findVehicle relies on the negative value to return null.
    return -1;
}

}  // namespace rl
