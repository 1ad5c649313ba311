#pragma once
// What a vehicle is: its name and price in the shop, how it looks, and how it
// drives and is built. The table of vehicles (catalogue/vehicles.hpp) holds
// one VehicleDef per vehicle; the shop, the run's scene set-up, the pictures
// and the house ad all read it from there.
//
// Units: metres, kilograms, seconds. `speed` is the drive torque per second of
// game time on each wheel: a frame applies speed × frame time newton metres.
// `maxVelocity` is the front wheel's forward speed above which the drive
// stops; keep it under the wheel's rim-speed cap (Box2D turns a body at most
// 94.2 rad/s at 60 Hz: 43 m/s at the rim of a 0.46 m wheel).

#include <cstdint>
#include <string_view>

#include "catalogue/short_list.hpp"
#include "platform/core/math.hpp"

namespace rl {

// The build of a vehicle, in pictures and in the run alike.
enum class VehicleShape {
    Jeep,         // open, boxy, with a roll cage and a spare wheel
    DirtBike,     // a motocross bike with its rider
    FourWheeler,  // chunky and low, big fenders, its rider astride
    Hatchback,    // a rally hatchback, its driver seen through the windows
    SportsCar,    // a low wedge with a canopy and a wing
};

// How a vehicle looks, everywhere it is shown: its body with its driver, its
// wheels and its struts are drawn from its shape, these colours and its
// tuning (where the wheels, the hull and the driver's helmet, which is the
// crash sensor, are) by content/art/vehicles.cpp. The run puts the body and
// wheel pictures on the moving parts; the carousel and the house ad show the
// side view, the same drawing at rest.
struct VehicleLook {
    VehicleShape shape = VehicleShape::Jeep;
    Color paint{};                               // main body colour
    Color trim{};                                // frame, bumpers, cage, racks
    Color glass{};                               // windows and canopy
    Color riderSuit{0.16f, 0.32f, 0.72f, 1.0f};  // the driver's overalls
    Color helmet{0.96f, 0.96f, 0.98f, 1.0f};     // the driver's helmet
    std::string_view picture{};                  // the side view's sprite name
    std::string_view bodyPicture{};              // the body with its driver, as the run turns it
    std::string_view wheelPicture{};             // one wheel, as the run turns it
};

// How a vehicle drives and how its scene objects are built. One table holds
// every number a vehicle is tuned by, so balance changes happen in one place.
struct VehicleTuning {
    float speed = 0.0f;        // drive torque per second on each wheel
    float maxVelocity = 0.0f;  // m/s of the front wheel
    float bodyMass = 0.0f;     // kg
    float wheelMass = 0.0f;    // kg, each
    float wheelRadius = 0.0f;  // m
    float wheelFriction = 0.0f;
    Vec2 frontWheel{};  // wheel centres relative to the body's origin
    Vec2 backWheel{};
    float suspensionHz = 0.0f;       // spring frequency
    float suspensionDamping = 0.0f;  // damping ratio
    float suspensionTravel = 0.0f;   // m the wheel may move up or down from its rest position
    float angularDamping = 0.0f;     // of the body: how lazily it turns in the air
    ShortList<Vec2, 8> hull{};       // the body's collider, convex, counter-clockwise
    Vec2 crashSensor{};              // where the vehicle must never touch the ground
    float crashRadius = 0.0f;
    // The engine upgrade's extra body mass comes with drive in proportion
    // (MyCarController::engineRaisesDrive); see the balance test's measurements.
    bool engineRaisesDrive = true;
    // Added to `speed` when the run begins while this is the stored vehicle.
    float storedBonus = 0.0f;
};

struct VehicleDef {
    // Also the key of its ownership flag in the store and the value stored
    // under "vehicle" when it is chosen; its object in the run is named so.
    std::string_view id{};
    std::string_view name{};    // as the house ad shows it
    int32_t price = 0;          // in coins
    std::string_view prompt{};  // the purchase popup's question
    VehicleLook look{};
    VehicleTuning tuning{};
};

}  // namespace rl
