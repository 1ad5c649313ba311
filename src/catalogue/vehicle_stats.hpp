#pragma once
// How a vehicle compares with the others in the shop: speed, climbing and
// stability, measured from its tuning (catalogue/vehicle_def.hpp) and scaled
// across the table, so that the bars follow any retuning by themselves.

#include <cstddef>

#include "catalogue/vehicle_def.hpp"

namespace rl {

struct VehicleStats {
    float speed = 0.0f;
    float climbing = 0.0f;
    float stability = 0.0f;
};

// The measures in their own units:
//   speed      the top speed, m/s;
//   climbing   the tyres' grip times the fourth root of the drive force per
//              kilogram: grip holds a wheel on a slope, power pulls it up;
//   stability  how far apart the wheels stand for how tall it stands, times
//              the square root of the weight that keeps it down over the drive
//              torque that rears it up.
VehicleStats measureVehicle(const VehicleTuning& tuning);

// The least of the table on each measure.
inline constexpr float kLeastStat = 0.15f;

// Each measure of `vehicle` placed between the least of `count` vehicles from
// `table` (kLeastStat) and the most (1). A measure all of them share is 1.
VehicleStats compareVehicle(const VehicleDef& vehicle, const VehicleDef* table, size_t count);

}  // namespace rl
