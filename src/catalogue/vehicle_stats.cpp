/*
 * Turns a vehicle's tuning into three raw measures and then into its standing within a table.
 * compareVehicle runs measureVehicle over the whole table for the least and most of each measure,
 * then places the chosen vehicle between them. Nothing is cached, so each call reads the tunings
 * afresh.
 */
#include "catalogue/vehicle_stats.hpp"

#include <algorithm>
#include <cmath>

namespace rl {

VehicleStats measureVehicle(const VehicleTuning& t) {
    const float drive = t.speed + t.storedBonus;  // the run adds the bonus to the stored vehicle
    const float mass = t.bodyMass + 2.0f * t.wheelMass;
    const float radius = std::max(t.wheelRadius, 0.01f);
    const float force = 2.0f * drive / radius;  // both wheels
    const float wheelbase = std::fabs(t.frontWheel.x - t.backWheel.x);
    // The underside of the lower wheel, relative to the body's origin: for the jeep, -0.55 - 0.61
    // = -1.16.
    const float ground = std::min(t.frontWheel.y, t.backWheel.y) - t.wheelRadius;
    const float top = t.crashSensor.y + t.crashRadius;
    const float height = std::max(top - ground, 0.01f);
    VehicleStats s;
    s.speed = t.maxVelocity;
    s.climbing = t.wheelFriction * std::pow(std::max(force / std::max(mass, 0.01f), 0.0f), 0.25f);
    // The weight's lever over the drive's; gravity, the same for all, drops
    // out when the vehicles are compared.
    const float rightingOverRearing = mass * wheelbase / std::max(drive, 0.01f);
    s.stability = wheelbase / height * std::sqrt(std::max(rightingOverRearing, 0.0f));
    return s;
}

VehicleStats compareVehicle(const VehicleDef& vehicle, const VehicleDef* table, size_t count) {
    // Inverted extremes, which the first entry replaces; with a count of 0 they stay, and place
    // returns 1.
    VehicleStats lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (size_t i = 0; i < count; ++i) {
        const VehicleStats s = measureVehicle(table[i].tuning);
        lo = {std::min(lo.speed, s.speed), std::min(lo.climbing, s.climbing), std::min(lo.stability, s.stability)};
        hi = {std::max(hi.speed, s.speed), std::max(hi.climbing, s.climbing), std::max(hi.stability, s.stability)};
    }
    const VehicleStats s = measureVehicle(vehicle.tuning);
    auto place = [](float v, float least, float most) {
        if (most - least < 1e-6f) return 1.0f;
        // The jeep's 18 m/s between 15 and 27 gives 0.15 + 0.85 × 3 / 12 = 0.3625. A vehicle from
        // outside the table can land below kLeastStat, hence the clamp.
        return std::clamp(kLeastStat + (1.0f - kLeastStat) * (v - least) / (most - least), 0.0f, 1.0f);
    };
    return {place(s.speed, lo.speed, hi.speed), place(s.climbing, lo.climbing, hi.climbing),
            place(s.stability, lo.stability, hi.stability)};
}

}  // namespace rl
