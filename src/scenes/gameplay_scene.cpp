// The driving run: the player record, the fuel tank and the display on
// "MAIN", every vehicle of the catalogue (one made live), the ground, the
// camera that follows the vehicle, the music and the heads-up display.

#include <vector>

#include "catalogue/vehicles.hpp"
#include "content/sound/sound_bank.hpp"
#include "effects/camera_rig.hpp"
#include "menus/music.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "progress/repository.hpp"
#include "run/death.hpp"
#include "run/fuel_management.hpp"
#include "run/stranded.hpp"
#include "run/ui_manager.hpp"
#include "scenes/backdrop_builder.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/gameplay_hud.hpp"
#include "scenes/ground_templates.hpp"
#include "scenes/run_effects.hpp"
#include "scenes/save_notice_ui.hpp"
#include "scenes/scenes.hpp"
#include "scenes/vehicle_builder.hpp"
#include "shared/ui_build.hpp"
#include "terrain/ground_manager.hpp"
#include "vehicle/follow_object.hpp"
#include "vehicle/player_state.hpp"

namespace rl {

namespace {

// Where every vehicle's body starts, in metres.
constexpr Vec2 kStart{0.0f, 1.3f};

}  // namespace

void buildGameplayScene(Scene& scene, const GameAssets& assets) {
    // First, so the store is filled before anything reads it.
    scene.addRoot("Repository").add<Repository>();

    SceneObject& main = scene.addRoot("MAIN");
    auto& player = main.add<PlayerState>();
    auto& fuel = main.add<FuelManagement>();
    auto& ui = main.add<UIManager>();
    auto& ground = main.add<GroundManager>();
    main.add<Stranded>();                       // ends a run that could never end otherwise
    auto& mainAudio = main.add<AudioPlayer>();  // the low-fuel alarm plays here
    if (assets.sounds) {
        fuel.LowFuel = &assets.sounds->lowFuel;
        fuel.music = &assets.sounds->music;
        mainAudio.clip = fuel.LowFuel;
    }

    // Every vehicle of the table, each under its id; the stored one is made live.
    std::vector<BuiltVehicle> vehicles;
    for (const VehicleDef& def : kVehicles) {
        vehicles.push_back(buildVehicle(scene, def, kStart, assets));
        player.vehicles.push_back(vehicles.back().root);
    }

    // The Starter piece before x = 0 and the templates of the endless chain.
    setUpGroundManager(ground, scene, assets);

    // The camera follows a rig that keeps the vehicle in view, looking ahead.
    CameraRig& rig = addCameraRig(scene, kStart + CameraRig::kRestLead);
    SceneObject& cam = scene.addRoot("Camera");
    cam.setPosition({kStart.x + CameraRig::kRestLead.x, kStart.y + CameraRig::kRestLead.y, -10.0f});
    auto& camera = cam.add<Camera>();
    camera.pixelsPerMetre = 52.0f;
    camera.background = {0.483f, 0.917f, 1.0f, 1.0f};
    cam.add<followObject>().target = &rig.object();
    ground.cam = &camera;
    buildStageBackdrop(cam, ground);  // the far scenery, below the camera so it follows this frame's view

    SceneObject& music = scene.addRoot("Music");
    auto& musicPlayer = music.add<AudioPlayer>();
    musicPlayer.loop = true;
    if (assets.sounds) musicPlayer.clip = &assets.sounds->music;
    music.add<Music>();

    buildGameplayHud(scene, player, fuel, ui);
    buildSaveNotice(scene, anchor::kTopLeft, {214, 184});  // under the gauges
    // Every crash sensor shows the same panels as the fuel tank.
    for (const BuiltVehicle& v : vehicles) {
        Death* death = v.crashSensor->get<Death>();
        death->deathPanel = fuel.deathPanel;
        death->watchAd = fuel.watchAdPanel;
        death->revive = fuel.revive;
    }
    addRunEffects(vehicles, assets, fuel, *scene.find("HUD"), rig, camera);
}

}  // namespace rl
