#pragma once
// The vehicles' bodies as the run draws them: shapes on the body object, over
// its hull, by the vehicle's shape and in its colours (its look in the table
// of vehicles). The wheels draw themselves with the "wheel" picture.

namespace rl {

class SceneObject;
struct VehicleDef;

namespace art {

// Draw layers of a vehicle, above the ground: the body, its details, the wheels.
inline constexpr int kLayerVehicleBody = 20;
inline constexpr int kLayerVehicleDetail = 21;
inline constexpr int kLayerVehicleWheel = 22;

// Adds the shapes that draw `vehicle`'s body to `body`, its body object.
void addVehicleBody(SceneObject& body, const VehicleDef& vehicle);

}  // namespace art
}  // namespace rl
