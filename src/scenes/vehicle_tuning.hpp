#pragma once
// The five vehicles: how each drives and how it is built. One table holds
// every number a vehicle is tuned by, so balance changes happen in one place.
//
// Units: metres, kilograms, seconds. `speed` is the drive torque per second of
// game time on each wheel: a frame applies speed × frame time newton metres.
// `maxVelocity` is the front wheel's forward speed above which the drive
// stops; keep it under the 37.7 m/s rim-speed cap of a 0.4 m wheel (Box2D
// turns a body at most 94.2 rad/s at 60 Hz).

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace rl {

struct VehicleLook {
    Color paint;           // main body colour
    Color trim;            // darker details, bumpers
    Color glass;           // windows
    bool rider = false;    // a rider sits on top (bike, four wheeler)
    Color riderSuit{0.16f, 0.32f, 0.72f, 1.0f};
};

struct VehicleTuning {
    std::string_view id;
    float speed;             // drive torque per second on each wheel
    float maxVelocity;       // m/s of the front wheel
    float bodyMass;          // kg
    float wheelMass;         // kg, each
    float wheelRadius;       // m
    float wheelFriction;
    Vec2 frontWheel;         // wheel centres relative to the body's origin
    Vec2 backWheel;
    float suspensionHz;      // spring frequency
    float suspensionDamping; // damping ratio
    float angularDamping;    // of the body: how lazily it turns in the air
    std::vector<Vec2> hull;  // the body's collider, convex, counter-clockwise
    Vec2 crashSensor;        // where the vehicle must never touch the ground
    float crashRadius;
    VehicleLook look;
    // The engine upgrade's extra body mass comes with drive in proportion
    // (MyCarController::engineRaisesDrive); see the balance test's measurements.
    bool engineRaisesDrive = true;
};

// In carousel order: jeep, bike, fwheel, car1, car2.
const std::array<VehicleTuning, 5>& vehicleTunings();
const VehicleTuning& vehicleTuning(std::string_view id);

}  // namespace rl
