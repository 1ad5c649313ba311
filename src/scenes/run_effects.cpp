#include "scenes/run_effects.hpp"

#include <algorithm>

#include "effects/camera_rig.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/camera.hpp"

namespace rl {

CameraRig& addCameraRig(Scene& scene, Vec2 at) {
    SceneObject& o = scene.addRoot("CameraRig");
    o.setPosition({at.x, at.y, 0.0f});
    return o.add<CameraRig>();
}

void addRunEffects(const std::vector<BuiltVehicle>& /*vehicles*/, const GameAssets& /*assets*/,
                   FuelManagement& /*fuel*/, SceneObject& /*hud*/, CameraRig& rig, Camera& camera) {
    rig.camera = &camera;
}

}  // namespace rl