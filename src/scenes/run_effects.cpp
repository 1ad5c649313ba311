#include "scenes/run_effects.hpp"

#include <algorithm>

#include "content/sound/sound_bank.hpp"
#include "effects/camera_rig.hpp"
#include "effects/engine_sound.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "scenes/game_assets.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {

namespace {

AudioPlayer& sound(SceneObject& o, const SoundClip* clip) {
    auto& p = o.add<AudioPlayer>();
    p.clip = clip;
    return p;
}

const SoundClip* clipOr(const GameAssets& assets, const SoundClip SoundBank::*which) {
    return assets.sounds ? &(assets.sounds->*which) : nullptr;
}

void addVehicleEffects(const BuiltVehicle& v, const GameAssets& assets) {
    SceneObject& body = *v.body;
    MyCarController* car = body.get<MyCarController>();
    if (car == nullptr) return;

    // the engine
    SceneObject& engine = body.addChild("EngineSound");
    sound(engine, clipOr(assets, &SoundBank::engine)).varying = true;
    engine.add<EngineSound>().car = car;
}

}  // namespace

CameraRig& addCameraRig(Scene& scene, Vec2 at) {
    SceneObject& o = scene.addRoot("CameraRig");
    o.setPosition({at.x, at.y, 0.0f});
    return o.add<CameraRig>();
}

void addRunEffects(const std::vector<BuiltVehicle>& vehicles, const GameAssets& assets, FuelManagement& /*fuel*/,
                   SceneObject& /*hud*/, CameraRig& rig, Camera& camera) {
    rig.camera = &camera;
    for (const BuiltVehicle& v : vehicles) addVehicleEffects(v, assets);
}

}  // namespace rl