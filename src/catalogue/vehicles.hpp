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
     .tuning = {.speed = 160.0f,
                .maxVelocity = 18.0f,
                .bodyMass = 2.0f,
                .wheelMass = 0.35f,
                .wheelRadius = 0.61f,
                .wheelFriction = 1.0f,
                .frontWheel = {1.23f, -0.55f},
                .backWheel = {-1.23f, -0.55f},
                .suspensionHz = 4.0f,
                .suspensionDamping = 0.7f,
                .suspensionTravel = 0.29f,
                .angularDamping = 0.6f,
                .hull = {{-1.67f, -0.44f}, {1.74f, -0.44f}, {1.81f, 0.22f}, {0.58f, 0.44f}, {-1.67f, 0.44f}},
                .crashSensor = {-0.36f, 1.18f},
                .crashRadius = 0.3f}},

    // The dirt bike: the quickest off the line. Its long wheelbase and its
    // weight kept low and back of centre let a held throttle take it away
    // without throwing it over backwards, and its heavy frame keeps it from
    // tumbling over a crest.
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
     .tuning = {.speed = 395.0f,
                .maxVelocity = 21.0f,
                .bodyMass = 2.4f,
                .wheelMass = 0.3f,
                .wheelRadius = 0.55f,
                .wheelFriction = 1.15f,
                .frontWheel = {1.0f, -0.35f},
                .backWheel = {-1.0f, -0.35f},
                .suspensionHz = 3.5f,
                .suspensionDamping = 0.6f,
                .suspensionTravel = 0.3f,
                .angularDamping = 3.0f,
                .hull = {{-0.9f, -0.35f}, {0.45f, -0.35f}, {0.3f, 0.4f}, {-0.8f, 0.4f}},
                .crashSensor = {-0.05f, 1.45f},
                .crashRadius = 0.26f}},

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
     .tuning = {.speed = 377.0f,
                .maxVelocity = 15.0f,
                .bodyMass = 1.8f,
                .wheelMass = 0.35f,
                .wheelRadius = 0.64f,
                .wheelFriction = 1.6f,
                .frontWheel = {1.04f, -0.55f},
                .backWheel = {-1.04f, -0.55f},
                .suspensionHz = 4.5f,
                .suspensionDamping = 0.8f,
                .suspensionTravel = 0.29f,
                .angularDamping = 0.7f,
                .hull = {{-1.23f, -0.36f}, {1.3f, -0.36f}, {1.16f, 0.36f}, {-1.16f, 0.36f}},
                .crashSensor = {-0.15f, 1.52f},
                .crashRadius = 0.3f,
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
     .tuning = {.speed = 143.0f,
                .maxVelocity = 19.0f,
                .bodyMass = 3.2f,
                .wheelMass = 0.4f,
                .wheelRadius = 0.5f,
                .wheelFriction = 1.0f,
                .frontWheel = {1.43f, -0.37f},
                .backWheel = {-1.43f, -0.37f},
                .suspensionHz = 4.0f,
                .suspensionDamping = 0.85f,
                .suspensionTravel = 0.25f,
                .angularDamping = 1.2f,
                .hull = {{-1.92f, -0.27f},
                         {1.98f, -0.27f},
                         {1.98f, 0.12f},
                         {0.74f, 0.52f},
                         {-1.49f, 0.52f},
                         {-1.92f, 0.19f}},
                .crashSensor = {-0.25f, 0.77f},
                .crashRadius = 0.3f}},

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
     .tuning = {.speed = 165.0f,
                .maxVelocity = 27.0f,
                .bodyMass = 2.2f,
                .wheelMass = 0.3f,
                .wheelRadius = 0.46f,
                .wheelFriction = 1.05f,
                .frontWheel = {1.28f, -0.27f},
                .backWheel = {-1.28f, -0.27f},
                .suspensionHz = 5.0f,
                .suspensionDamping = 0.8f,
                .suspensionTravel = 0.24f,
                .angularDamping = 0.9f,
                .hull = {{-1.77f, -0.22f}, {1.95f, -0.22f}, {1.71f, 0.12f}, {0.24f, 0.39f}, {-1.59f, 0.37f}},
                .crashSensor = {-0.43f, 0.63f},
                .crashRadius = 0.24f}},
}};

inline constexpr int kVehicleCount = static_cast<int>(kVehicles.size());

// The vehicle with this id, or null.
const VehicleDef* findVehicle(std::string_view id);
// Its place in the table, or -1.
int vehicleIndex(std::string_view id);

}  // namespace rl
