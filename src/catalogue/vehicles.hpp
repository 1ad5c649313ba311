#pragma once
// The table of vehicles, in carousel order (it wraps from the last to the
// first). Adding a vehicle is one entry here plus its pictures; see "Adding a
// vehicle or a stage" in docs/architecture.md.

#include <array>
#include <string_view>

#include "catalogue/vehicle_def.hpp"

namespace rl {

inline constexpr std::array<VehicleDef, 5> kVehicles{{
    // The balanced starter: forgiving suspension, middling everything.
    {.id = "jeep",
     .name = "JEEP",
     .price = 10000,
     .prompt = "WOULD YOU LIKE TO PURCHASE THIS JEEP FOR 10,000 COINS?",
     .look = {.shape = VehicleShape::Jeep,
              .paint = {0.86f, 0.2f, 0.16f, 1},
              .trim = {0.28f, 0.18f, 0.12f, 1},
              .glass = {0.62f, 0.86f, 0.96f, 1},
              .picture = "vehicle_jeep",
              .pictureBody = 0xE94B3C},
     .tuning = {.speed = 110.0f,
                .maxVelocity = 18.0f,
                .bodyMass = 2.0f,
                .wheelMass = 0.35f,
                .wheelRadius = 0.42f,
                .wheelFriction = 1.0f,
                .frontWheel = {0.85f, -0.38f},
                .backWheel = {-0.85f, -0.38f},
                .suspensionHz = 4.0f,
                .suspensionDamping = 0.7f,
                .angularDamping = 0.6f,
                .hull = {{-1.15f, -0.3f}, {1.2f, -0.3f}, {1.25f, 0.15f}, {0.4f, 0.3f}, {-1.15f, 0.3f}},
                .crashSensor = {-0.25f, 0.78f},
                .crashRadius = 0.26f}},

    // The dirt bike: light, short and tall, so hard throttle lifts the front.
    {.id = "bike",
     .name = "BIKE",
     .price = 50000,
     .prompt = "WOULD YOU LIKE TO PURCHASE THIS DIRT BIKE FOR 50,000 COINS?",
     .look = {.shape = VehicleShape::DirtBike,
              .paint = {0.98f, 0.55f, 0.05f, 1},
              .trim = {0.15f, 0.15f, 0.18f, 1},
              .glass = {0.3f, 0.3f, 0.35f, 1},
              .riderSuit = {0.12f, 0.55f, 0.25f, 1},
              .picture = "vehicle_bike",
              .pictureBody = 0xFF8A1E},
     .tuning = {.speed = 265.0f,
                .maxVelocity = 20.0f,
                .bodyMass = 0.8f,
                .wheelMass = 0.22f,
                .wheelRadius = 0.4f,
                .wheelFriction = 1.4f,
                .frontWheel = {0.62f, -0.42f},
                .backWheel = {-0.45f, -0.42f},
                .suspensionHz = 3.5f,
                .suspensionDamping = 0.55f,
                .angularDamping = 3.0f,
                .hull = {{-0.45f, 0.0f}, {0.5f, 0.0f}, {0.3f, 0.85f}, {-0.35f, 0.85f}},
                .crashSensor = {-0.12f, 1.12f},
                .crashRadius = 0.2f,
                // Full throttle rears the light bike up and over; the engine's
                // extra mass steadies it, and more drive would only throw it
                // over sooner.
                .engineRaisesDrive = false}},

    // The four wheeler: strong and grippy, slower on the flat, climbs best.
    {.id = "fwheel",
     .name = "FOUR WHEELER",
     .price = 100000,
     .prompt = "WOULD YOU LIKE TO PURCHASE THIS POWERFUL FOUR WHEELER FOR 100,000 COINS?",
     .look = {.shape = VehicleShape::FourWheeler,
              .paint = {0.2f, 0.62f, 0.22f, 1},
              .trim = {0.12f, 0.2f, 0.12f, 1},
              .glass = {0.3f, 0.3f, 0.35f, 1},
              .riderSuit = {0.75f, 0.18f, 0.16f, 1},
              .picture = "vehicle_fwheel",
              .pictureBody = 0x3FB54F},
     .tuning = {.speed = 260.0f,
                .maxVelocity = 15.0f,
                .bodyMass = 1.8f,
                .wheelMass = 0.35f,
                .wheelRadius = 0.44f,
                .wheelFriction = 1.6f,
                .frontWheel = {0.72f, -0.38f},
                .backWheel = {-0.72f, -0.38f},
                .suspensionHz = 4.5f,
                .suspensionDamping = 0.8f,
                .angularDamping = 0.7f,
                .hull = {{-0.85f, -0.25f}, {0.9f, -0.25f}, {0.8f, 0.25f}, {-0.8f, 0.25f}},
                .crashSensor = {-0.1f, 1.05f},
                .crashRadius = 0.22f,
                .storedBonus = 15.0f}},

    // The stable car: long, low and heavy; the hardest to flip.
    {.id = "car1",
     .name = "RALLY CAR",
     .price = 120000,
     .prompt = "WOULD YOU LIKE TO PURCHASE THIS STABLE CAR FOR 120,000 COINS?",
     .look = {.shape = VehicleShape::Hatchback,
              .paint = {0.2f, 0.45f, 0.85f, 1},
              .trim = {0.1f, 0.14f, 0.3f, 1},
              .glass = {0.7f, 0.9f, 0.98f, 1},
              .picture = "vehicle_car1",
              .pictureBody = 0x2F86E8},
     .tuning = {.speed = 115.0f,
                .maxVelocity = 19.0f,
                .bodyMass = 3.2f,
                .wheelMass = 0.4f,
                .wheelRadius = 0.4f,
                .wheelFriction = 1.0f,
                .frontWheel = {1.15f, -0.3f},
                .backWheel = {-1.15f, -0.3f},
                .suspensionHz = 4.0f,
                .suspensionDamping = 0.85f,
                .angularDamping = 1.2f,
                .hull =
                    {{-1.55f, -0.22f}, {1.6f, -0.22f}, {1.6f, 0.1f}, {0.6f, 0.42f}, {-1.2f, 0.42f}, {-1.55f, 0.15f}},
                .crashSensor = {-0.2f, 0.62f},
                .crashRadius = 0.24f}},

    // The race car: low drag and a high limit; the fastest on flat ground.
    {.id = "car2",
     .name = "MUSCLE CAR",
     .price = 150000,
     .prompt = "WOULD YOU LIKE TO PURCHASE THIS RACE CAR FOR 150,000 COINS?",
     .look = {.shape = VehicleShape::SportsCar,
              .paint = {0.92f, 0.12f, 0.12f, 1},
              .trim = {0.12f, 0.12f, 0.14f, 1},
              .glass = {0.2f, 0.22f, 0.28f, 1},
              .picture = "vehicle_car2",
              .pictureBody = 0xFFCC1E},
     .tuning = {.speed = 135.0f,
                .maxVelocity = 27.0f,
                .bodyMass = 2.2f,
                .wheelMass = 0.3f,
                .wheelRadius = 0.38f,
                .wheelFriction = 1.05f,
                .frontWheel = {1.05f, -0.22f},
                .backWheel = {-1.05f, -0.22f},
                .suspensionHz = 5.0f,
                .suspensionDamping = 0.8f,
                .angularDamping = 0.9f,
                .hull = {{-1.45f, -0.18f}, {1.6f, -0.18f}, {1.4f, 0.1f}, {0.2f, 0.32f}, {-1.3f, 0.3f}},
                .crashSensor = {-0.35f, 0.52f},
                .crashRadius = 0.2f}},
}};

inline constexpr int kVehicleCount = static_cast<int>(kVehicles.size());

// The vehicle with this id, or null.
const VehicleDef* findVehicle(std::string_view id);
// Its place in the table, or -1.
int vehicleIndex(std::string_view id);

}  // namespace rl
