#pragma once
// Builds one complete vehicle from its tuning: a root named after the vehicle
// holding the body (tagged "Player", with its drive controller), two wheels on
// sprung joints, the crash sensor, three dirt effects and the art.

#include "platform/core/math.hpp"

namespace rl {

class Scene;
class SceneObject;
struct VehicleTuning;
struct GameAssets;

// The parts a scene wires to other components.
struct BuiltVehicle {
    SceneObject* root = nullptr;
    SceneObject* body = nullptr;
    SceneObject* crashSensor = nullptr;
};

// The vehicle starts at `start` (the body's origin) and inactive.
BuiltVehicle buildVehicle(Scene& scene, const VehicleTuning& tuning, Vec2 start, const GameAssets& assets);

}  // namespace rl
