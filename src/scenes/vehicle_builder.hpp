#pragma once
// Builds one complete vehicle from its entry in the table of vehicles: a root
// named after the vehicle holding the body (tagged "Player", with its drive
// controller), two wheels on sprung joints, the crash sensor, three dirt
// effects and the body's art.

#include "platform/core/math.hpp"

namespace rl {

class Scene;
class SceneObject;
struct VehicleDef;
struct GameAssets;

// The parts a scene wires to other components.
struct BuiltVehicle {
    SceneObject* root = nullptr;
    SceneObject* body = nullptr;
    SceneObject* crashSensor = nullptr;
};

// The vehicle starts at `start` (the body's origin) and inactive.
BuiltVehicle buildVehicle(Scene& scene, const VehicleDef& vehicle, Vec2 start, const GameAssets& assets);

}  // namespace rl
