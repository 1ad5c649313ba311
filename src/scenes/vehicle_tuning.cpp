#include "scenes/vehicle_tuning.hpp"

#include <cassert>

namespace rl {

namespace {

std::array<VehicleTuning, 5> makeTunings() {
    std::array<VehicleTuning, 5> t{};

    // The balanced starter: forgiving suspension, middling everything.
    t[0] = VehicleTuning{
        "jeep", 110.0f, 18.0f, 2.0f, 0.35f, 0.42f, 1.0f, {0.85f, -0.38f}, {-0.85f, -0.38f}, 4.0f, 0.7f,
        0.6f,
        {{-1.15f, -0.3f}, {1.2f, -0.3f}, {1.25f, 0.15f}, {0.4f, 0.3f}, {-1.15f, 0.3f}},
        {-0.25f, 0.78f}, 0.26f,
        {{0.86f, 0.2f, 0.16f, 1}, {0.28f, 0.18f, 0.12f, 1}, {0.62f, 0.86f, 0.96f, 1}, false, {}}};

    // The dirt bike: light, short and tall, so hard throttle lifts the front.
    t[1] = VehicleTuning{
        "bike", 265.0f, 20.0f, 0.8f, 0.22f, 0.4f, 1.4f, {0.62f, -0.42f}, {-0.45f, -0.42f}, 3.5f, 0.55f,
        3.0f,
        {{-0.45f, 0.0f}, {0.5f, 0.0f}, {0.3f, 0.85f}, {-0.35f, 0.85f}},
        {-0.12f, 1.12f}, 0.2f,
        {{0.98f, 0.55f, 0.05f, 1}, {0.15f, 0.15f, 0.18f, 1}, {0.3f, 0.3f, 0.35f, 1}, true,
         {0.12f, 0.55f, 0.25f, 1}}};
    // Full throttle rears the light bike up and over; the engine's extra mass
    // steadies it, and more drive would only throw it over sooner.
    t[1].engineRaisesDrive = false;

    // The four wheeler: strong and grippy, slower on the flat, climbs best.
    t[2] = VehicleTuning{
        "fwheel", 260.0f, 15.0f, 1.8f, 0.35f, 0.44f, 1.6f, {0.72f, -0.38f}, {-0.72f, -0.38f}, 4.5f, 0.8f,
        0.7f,
        {{-0.85f, -0.25f}, {0.9f, -0.25f}, {0.8f, 0.25f}, {-0.8f, 0.25f}},
        {-0.1f, 1.05f}, 0.22f,
        {{0.2f, 0.62f, 0.22f, 1}, {0.12f, 0.2f, 0.12f, 1}, {0.3f, 0.3f, 0.35f, 1}, true,
         {0.75f, 0.18f, 0.16f, 1}}};

    // The stable car: long, low and heavy; the hardest to flip.
    t[3] = VehicleTuning{
        "car1", 115.0f, 19.0f, 3.2f, 0.4f, 0.4f, 1.0f, {1.15f, -0.3f}, {-1.15f, -0.3f}, 4.0f, 0.85f,
        1.2f,
        {{-1.55f, -0.22f}, {1.6f, -0.22f}, {1.6f, 0.1f}, {0.6f, 0.42f}, {-1.2f, 0.42f}, {-1.55f, 0.15f}},
        {-0.2f, 0.62f}, 0.24f,
        {{0.2f, 0.45f, 0.85f, 1}, {0.1f, 0.14f, 0.3f, 1}, {0.7f, 0.9f, 0.98f, 1}, false, {}}};

    // The race car: low drag and a high limit; the fastest on flat ground.
    t[4] = VehicleTuning{
        "car2", 135.0f, 27.0f, 2.2f, 0.3f, 0.38f, 1.05f, {1.05f, -0.22f}, {-1.05f, -0.22f}, 5.0f, 0.8f,
        0.9f,
        {{-1.45f, -0.18f}, {1.6f, -0.18f}, {1.4f, 0.1f}, {0.2f, 0.32f}, {-1.3f, 0.3f}},
        {-0.35f, 0.52f}, 0.2f,
        {{0.92f, 0.12f, 0.12f, 1}, {0.12f, 0.12f, 0.14f, 1}, {0.2f, 0.22f, 0.28f, 1}, false, {}}};
    return t;
}

}  // namespace

const std::array<VehicleTuning, 5>& vehicleTunings() {
    static const std::array<VehicleTuning, 5> tunings = makeTunings();
    return tunings;
}

const VehicleTuning& vehicleTuning(std::string_view id) {
    for (const VehicleTuning& v : vehicleTunings())
        if (v.id == id) return v;
    assert(false && "no such vehicle");
    return vehicleTunings()[0];
}

}  // namespace rl
