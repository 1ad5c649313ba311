#pragma once
// The run's feel, set up apart from what it decorates: the engine note, dust
// from the wheels, sparks and a grind where the body scrapes, the landing
// thud, the booster's flame and its control on the HUD, the crash's shake and
// burst, and coins flying to the counter. None of it changes how a run plays.

#include <vector>

#include "scenes/vehicle_builder.hpp"

namespace rl {

class Scene;
class SceneObject;
class Camera;
class CameraRig;
class FuelManagement;
struct GameAssets;

// The rig the run's camera follows, at `at` (metres), added before the camera
// itself so that it moves first in every frame.
CameraRig& addCameraRig(Scene& scene, Vec2 at);

// Every vehicle's effects, the booster control and the coins' flight on the
// HUD (built already), and the stop panels' entrance after a crash.
void addRunEffects(const std::vector<BuiltVehicle>& vehicles, const GameAssets& assets, FuelManagement& fuel,
                   SceneObject& hud, CameraRig& rig, Camera& camera);

}  // namespace rl
