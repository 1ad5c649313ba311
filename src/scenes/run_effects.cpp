#include "scenes/run_effects.hpp"

#include <algorithm>

#include "content/art/vehicles.hpp"
#include "content/sound/sound_bank.hpp"
#include "effects/booster_flame.hpp"
#include "effects/camera_rig.hpp"
#include "effects/coin_flight.hpp"
#include "effects/crash_effect.hpp"
#include "effects/engine_sound.hpp"
#include "effects/ground_dust.hpp"
#include "effects/landing_thud.hpp"
#include "effects/scrape_sparks.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/shown_later.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "run/fuel_management.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/gameplay_hud.hpp"
#include "shared/ui_build.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {

namespace {

// World layers, around the vehicle's.
constexpr int kLayerFlame = art::kLayerVehicleBody - 1;    // from under the tail
constexpr int kLayerDust = art::kLayerVehicleStrut + 1;    // a landing's puffs, over the wheels
constexpr int kLayerSparks = art::kLayerVehicleStrut + 2;  // in front of everything on the road
// Canvas layer of the booster control and the flying coins: under the stop
// and pause panels (layer 0, and modal), so that neither shows or answers
// over them.
constexpr int kLayerUnderPanels = -1;

AudioPlayer& sound(SceneObject& o, const SoundClip* clip) {
    auto& p = o.add<AudioPlayer>();
    p.clip = clip;
    return p;
}

const SoundClip* clipOr(const GameAssets& assets, const SoundClip SoundBank::*which) {
    return assets.sounds ? &(assets.sounds->*which) : nullptr;
}

ParticleEmitter& sparksOf(SceneObject& o, bool realTime) {
    auto& e = o.add<ParticleEmitter>();
    e.turnsWithObject = false;
    e.additive = true;
    e.streak = true;
    e.unscaledTime = realTime;
    e.spread = {3.0f, 2.5f};
    e.lifeMin = 0.15f;
    e.lifeMax = 0.4f;
    e.sizeMin = 0.07f;
    e.sizeMax = 0.14f;
    e.gravity = 9.0f;
    e.drag = 0.5f;
    e.startColor = {1.0f, 0.88f, 0.45f, 1.0f};
    e.endColor = {1.0f, 0.35f, 0.05f, 0.0f};
    e.layer = kLayerSparks;
    return e;
}

ParticleEmitter& dustOf(SceneObject& o, bool realTime) {
    auto& e = o.add<ParticleEmitter>();
    e.turnsWithObject = false;
    e.unscaledTime = realTime;
    e.velocity = {0.0f, 1.2f};
    e.spread = {5.0f, 1.5f};
    e.gravity = 0.5f;
    e.drag = 1.8f;
    e.lifeMin = 0.5f;
    e.lifeMax = 0.9f;
    e.sizeMin = 0.35f;
    e.sizeMax = 0.6f;
    e.grow = 2.2f;
    e.startColor = {0.82f, 0.74f, 0.62f, 0.7f};
    e.endColor = {0.86f, 0.8f, 0.7f, 0.0f};
    e.layer = kLayerDust;
    return e;
}

void addVehicleEffects(const BuiltVehicle& v, const GameAssets& assets, CameraRig& rig) {
    SceneObject& body = *v.body;
    MyCarController* car = body.get<MyCarController>();
    auto* hull = body.get<PolygonCollider>();
    auto* physics = body.get<Body2D>();
    if (car == nullptr || hull == nullptr || physics == nullptr) return;
    auto* front = car->frontTyre ? car->frontTyre->object().get<CircleCollider>() : nullptr;
    auto* back = car->backTyre ? car->backTyre->object().get<CircleCollider>() : nullptr;

    // the engine
    SceneObject& engine = body.addChild("EngineSound");
    sound(engine, clipOr(assets, &SoundBank::engine)).varying = true;
    engine.add<EngineSound>().car = car;

    // dust where the wheels meet the ground: forward from the rear wheel,
    // braking from both
    const std::pair<AnimController*, CircleCollider*> dirt[] = {
        {car->GoForth, back}, {car->GoBack, front}, {car->GoBackF, back}};
    for (const auto& [effect, wheel] : dirt)
        if (effect != nullptr && wheel != nullptr) effect->object().add<GroundDust>().wheel = wheel;

    // sparks and the grind of a scraping body
    SceneObject& scrape = body.addChild("Scrape");
    sparksOf(scrape, false).rate = 60.0f;
    sound(scrape, clipOr(assets, &SoundBank::scrape));
    auto& sparks = scrape.add<ScrapeSparks>();
    sparks.hull = hull;
    sparks.body = physics;

    // landings
    SceneObject& landing = body.addChild("Landing");
    sound(landing, clipOr(assets, &SoundBank::landing));
    dustOf(landing, false);
    auto& thud = landing.add<LandingThud>();
    thud.frontWheel = front;
    thud.backWheel = back;
    thud.hull = hull;
    thud.body = physics;
    thud.rig = &rig;

    // the booster's flame, from the middle of the tail
    Vec2 tail{0.0f, 0.0f};
    float tailY = 0.0f;
    int atTail = 0;
    for (Vec2 p : hull->points) tail.x = std::min(tail.x, p.x);
    for (Vec2 p : hull->points)
        if (p.x < tail.x + 0.25f) tailY += p.y, ++atTail;
    tail.y = atTail > 0 ? tailY / static_cast<float>(atTail) : 0.0f;
    SceneObject& flameAt = body.addChild("BoosterFlame");
    flameAt.setLocalPosition({tail.x - 0.1f, tail.y, 0.0f});
    // An orange flame that reads on every sky, and a core glowing white hot.
    auto& flame = flameAt.add<ParticleEmitter>();
    flame.velocity = {-12.0f, 0.0f};
    flame.spread = {3.0f, 1.6f};
    flame.jitter = 0.08f;
    flame.streak = true;
    flame.streakSeconds = 0.03f;
    flame.rate = 130.0f;
    flame.lifeMin = 0.1f;
    flame.lifeMax = 0.28f;
    flame.sizeMin = 0.5f;
    flame.sizeMax = 0.8f;
    flame.grow = 0.35f;
    flame.startColor = {1.0f, 0.62f, 0.12f, 0.95f};
    flame.endColor = {0.85f, 0.12f, 0.04f, 0.0f};
    flame.layer = kLayerFlame;
    flame.seed = 0x51A7Eu;
    auto& core = flameAt.addChild("Core").add<ParticleEmitter>();
    core.velocity = {-9.0f, 0.0f};
    core.spread = {1.5f, 0.6f};
    core.jitter = 0.04f;
    core.additive = true;
    core.streak = true;
    core.streakSeconds = 0.03f;
    core.rate = 90.0f;
    core.lifeMin = 0.06f;
    core.lifeMax = 0.12f;
    core.sizeMin = 0.28f;
    core.sizeMax = 0.4f;
    core.grow = 0.5f;
    core.startColor = {1.0f, 0.95f, 0.7f, 1.0f};
    core.endColor = {1.0f, 0.6f, 0.2f, 0.0f};
    core.layer = kLayerFlame;
    core.seed = 0xC0DEu;
    sound(flameAt, clipOr(assets, &SoundBank::booster));
    flameAt.add<BoosterFlame>().car = car;

    // the crash: a burst in real time over the frozen run
    SceneObject& sensor = *v.crashSensor;
    CrashEffect& crash = *sensor.get<CrashEffect>();
    SceneObject& debrisAt = sensor.addChild("CrashDebris");
    auto& debris = debrisAt.add<ParticleEmitter>();
    debris.turnsWithObject = false;
    debris.unscaledTime = true;
    debris.velocity = {0.0f, 5.0f};
    debris.spread = {10.0f, 6.0f};
    debris.gravity = 14.0f;
    debris.drag = 0.3f;
    debris.lifeMin = 0.6f;
    debris.lifeMax = 1.1f;
    debris.sizeMin = 0.12f;
    debris.sizeMax = 0.28f;
    debris.startColor = {0.27f, 0.24f, 0.22f, 1.0f};
    debris.endColor = {0.3f, 0.27f, 0.24f, 0.0f};
    debris.layer = kLayerSparks;
    crash.debris = &debris;
    auto& burst = sparksOf(sensor.addChild("CrashSparks"), true);
    burst.velocity = {0.0f, 4.0f};
    burst.spread = {14.0f, 9.0f};
    burst.lifeMax = 0.6f;
    burst.sizeMax = 0.16f;
    crash.sparks = &burst;
    auto& cloud = dustOf(sensor.addChild("CrashDust"), true);
    cloud.velocity = {0.0f, 1.0f};
    cloud.spread = {4.0f, 2.0f};
    cloud.lifeMin = 0.7f;
    cloud.lifeMax = 1.2f;
    cloud.sizeMin = 0.6f;
    cloud.sizeMax = 1.0f;
    cloud.grow = 3.0f;
    crash.dust = &cloud;
}

// The crash's shake and the stop panel's entrance, seen or not: how the
// panel comes in is where its buttons are to be pressed.
void addCrashEntrance(const BuiltVehicle& v, CameraRig& rig, FuelManagement& fuel) {
    if (v.crashSensor == nullptr) return;
    auto& crash = v.crashSensor->add<CrashEffect>();
    crash.rig = &rig;
    crash.watchAdEntrance = fuel.watchAdPanel ? fuel.watchAdPanel->get<AnimController>() : nullptr;
    crash.deathEntrance = fuel.deathPanel ? fuel.deathPanel->get<AnimController>() : nullptr;
}

}  // namespace

CameraRig& addCameraRig(Scene& scene, Vec2 at) {
    SceneObject& o = scene.addRoot("CameraRig");
    o.setPosition({at.x, at.y, 0.0f});
    return o.add<CameraRig>();
}

void addRunEffects(const std::vector<BuiltVehicle>& vehicles, const GameAssets& assets, FuelManagement& fuel,
                   SceneObject& hud, CameraRig& rig, Camera& camera) {
    rig.camera = &camera;
    // The stop panels come in after a crash (they stay as they are otherwise).
    for (SceneObject* panel : {fuel.watchAdPanel.get(), fuel.deathPanel.get()})
        if (panel != nullptr && panel->get<AnimController>() == nullptr) panel->add<AnimController>();
    for (const BuiltVehicle& v : vehicles) addCrashEntrance(v, rig, fuel);
    if (!assets.unseen)
        for (const BuiltVehicle& v : vehicles) addVehicleEffects(v, assets, rig);

    // The booster's control, above the accelerator: it starts the booster at
    // once as the finger goes down, as the B key does.
    SceneObject& booster = uiRoundButton(hud, "BoosterButton", {1145, 405}, "booster_flame", Handler{}, 104);
    placeInHud(booster, kAboveAcceleratorSlot);
    auto* button = booster.get<UiButton>();
    button->onDown = Handler::to<&FuelManagement::OnBoosterPress>(fuel);
    for (UiImage* img : booster.getAllInChildren<UiImage>()) img->layer = kLayerUnderPanels;

    if (assets.unseen) return;
    // The coins that fly to the counter.
    auto& flight = fuel.object().add<CoinFlight>();
    flight.camera = &camera;
    flight.counter = hud.find("CoinIcon");
    if (flight.counter && !flight.counter->get<AnimController>()) flight.counter->add<AnimController>();
    for (int i = 0; i < 8; ++i) {
        SceneObject& c = hud.addChild("FlyingCoin");
        c.add<AnimController>();
        // Its picture is made ahead: the first coin taken paints nothing.
        c.add<ShownLater>();
        auto& img = c.add<UiImage>();
        img.sprite = {"coin"};
        // It leaves at 1.25 times the counter's 40 pixels.
        img.size = {50, 50};
        img.layer = kLayerUnderPanels;
        img.color.a = 0.0f;  // seen only while it flies
        flight.coins.push_back(&c);
    }
}

}  // namespace rl