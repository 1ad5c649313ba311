// The driving run: the player record on "MAIN", the five vehicles (one made
// live), the ground, the camera that follows the vehicle, the music and the
// heads-up display with its gauge and the two pedals.

#include "menus/music.hpp"
#include "platform/audio_player.hpp"
#include "platform/camera.hpp"
#include "platform/canvas.hpp"
#include "platform/scene.hpp"
#include "platform/ui_button.hpp"
#include "platform/ui_image.hpp"
#include "platform/ui_text.hpp"
#include "progress/repository.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "scenes/sound_bank.hpp"
#include "scenes/test_ground.hpp"
#include "scenes/vehicle_builder.hpp"
#include "scenes/vehicle_tuning.hpp"
#include "vehicle/follow_object.hpp"
#include "vehicle/needle.hpp"
#include "vehicle/player_state.hpp"
#include "vehicle/speed.hpp"

namespace rl {

namespace {

// Where every vehicle's body starts, in metres.
constexpr Vec2 kStart{0.0f, 1.3f};
constexpr float kGroundLength = 1500.0f;

UiButton& pedal(SceneObject& canvas, const char* name, const char* sprite, Vec2 at, PlayerState& player,
                const char* down, const char* up) {
    SceneObject& o = canvas.addChild(name);
    o.setLocalPosition({at.x, at.y, 0});
    auto& img = o.add<UiImage>();
    img.sprite = {sprite};
    img.size = {190, 230};
    auto& b = o.add<UiButton>();
    b.size = {230, 270};  // a little larger than the picture, for thumbs
    b.onDown = {&player, down};
    b.onUp = {&player, up};
    return b;
}

void buildHud(Scene& scene, PlayerState& player) {
    SceneObject& canvas = scene.addRoot("HUD");
    canvas.add<Canvas>();

    pedal(canvas, "BrakePedal", "pedal_brake", {135, 585}, player, "OnBrakeHoldDown", "OnBrakeLetGo");
    pedal(canvas, "AcceleratorPedal", "pedal_gas", {1145, 585}, player, "OnAcceleratorHoldDown",
          "OnAcceleratorLetGo");

    SceneObject& gauge = canvas.addChild("Gauge");
    gauge.setLocalPosition({640, 610, 0});
    auto& dial = gauge.add<UiImage>();
    dial.sprite = {"speedometer"};
    dial.size = {210, 210};
    SceneObject& needle = gauge.addChild("Needle");
    auto& needleImage = needle.add<UiImage>();
    needleImage.sprite = {"needle"};
    needleImage.size = {210, 210};  // drawn over the dial, pivot at the centre
    needle.add<Needle>().rpm = true;

    SceneObject& readout = gauge.addChild("Speed");
    readout.setLocalPosition({0, 58, 0});
    auto& text = readout.add<UiText>();
    text.text = "0 M/S";
    text.fontSize = 24;
    text.size = {160, 34};
    readout.add<speed>().rpm = true;
}

}  // namespace

void buildGameplayScene(Scene& scene, const GameAssets& assets) {
    // First, so the store is filled before anything reads it.
    scene.addRoot("Repository").add<Repository>();

    SceneObject& main = scene.addRoot("MAIN");
    auto& player = main.add<PlayerState>();

    SceneObject* vehicles[5] = {};
    for (int i = 0; i < 5; ++i)
        vehicles[i] = buildVehicle(scene, vehicleTunings()[i], kStart, assets).root;
    player.jeep = vehicles[0];
    player.bike = vehicles[1];
    player.fwheel = vehicles[2];
    player.car1 = vehicles[3];
    player.car2 = vehicles[4];

    buildTestGround(scene, kGroundLength);

    // The camera keeps the vehicle left of centre, looking ahead.
    SceneObject& cam = scene.addRoot("Camera");
    cam.setPosition({kStart.x + 5.0f, kStart.y + 2.2f, -10.0f});
    auto& camera = cam.add<Camera>();
    camera.pixelsPerMetre = 52.0f;
    camera.background = {0.483f, 0.917f, 1.0f, 1.0f};
    cam.add<followObject>();

    SceneObject& music = scene.addRoot("Music");
    auto& musicPlayer = music.add<AudioPlayer>();
    musicPlayer.loop = true;
    if (assets.sounds) musicPlayer.clip = &assets.sounds->music;
    music.add<Music>();

    buildHud(scene, player);
}

}  // namespace rl
