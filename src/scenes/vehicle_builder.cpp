/*
 * Turns a vehicle definition into a tree of scene objects: a body that parents its picture,
 * wheels, struts, crash sensor and dirt emitters. The sizes and physics values come mostly from
 * the definition's tuning, the pictures from its look. Parts are made before whatever points at
 * them, so the wheels come before the joints and struts, and the controller is wired last. The
 * caller gets back pointers to the root, body and crash sensor, which the scene's objects must
 * outlive.
 */
#include "scenes/vehicle_builder.hpp"

#include "catalogue/vehicle_def.hpp"
#include "content/art/vehicle_struts.hpp"
#include "content/art/vehicles.hpp"
#include "content/sound/sound_bank.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/wheel_joint.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/ui_image.hpp"
#include "run/death.hpp"
#include "scenes/game_assets.hpp"
#include "vehicle/my_car_controller.hpp"
#include "vehicle/suspension_strut.hpp"

namespace rl {

namespace {

// Makes one wheel as a child of the body, so `at` is measured from the body's origin and not from
// the world. The picture's size comes from art::wheelSize while the collider uses the tuned
// radius, so changing one does not change the other here.
SceneObject& buildWheel(SceneObject& body, const char* name, Vec2 at, const VehicleDef& v) {
    const VehicleTuning& t = v.tuning;
    SceneObject& w = body.addChild(name);
    w.setLocalPosition({at.x, at.y, 0});
    auto& b = w.add<Body2D>();
    b.setMass(t.wheelMass);
    b.angularDamping = 0.05f;
    auto& c = w.add<CircleCollider>();
    c.radius = t.wheelRadius;
    c.friction = t.wheelFriction;
    c.restitution = 0.05f;
    auto& img = w.add<UiImage>();
    img.sprite = {std::string(v.look.wheelPicture)};
    const float side = art::wheelSize(v);
    img.size = {side, side};
    img.layer = art::kLayerVehicleWheel;
    return w;
}

// `at` is relative to the body, and `throwTo` is the dirt's velocity, with negative x pointing
// backwards.
AnimController& dirt(SceneObject& body, const char* name, Vec2 at, Vec2 throwTo) {
    SceneObject& d = body.addChild(name);
    d.setLocalPosition({at.x, at.y, 0});
    auto& a = d.add<AnimController>();
    a.dirtVelocity = throwTo;
    return a;
}

}  // namespace

BuiltVehicle buildVehicle(Scene& scene, const VehicleDef& vehicle, Vec2 start, const GameAssets& assets) {
    const VehicleTuning& t = vehicle.tuning;
    BuiltVehicle v;
    SceneObject& root = scene.addRoot(std::string(vehicle.id));
    // The root is switched off before any part is added and is still off on return, so the caller
    // has to activate it once the vehicle is ready.
    root.setActive(false);
    v.root = &root;

    SceneObject& body = root.addChild("Body", "Player");
    body.setLocalPosition({start.x, start.y, 0});
    v.body = &body;
    auto& bodyPhysics = body.add<Body2D>();
    bodyPhysics.setMass(t.bodyMass);
    bodyPhysics.angularDamping = t.angularDamping;
    auto& hull = body.add<PolygonCollider>();
    hull.points.assign(t.hull.begin(), t.hull.end());
    hull.friction = 0.6f;
    // The body's picture, with its driver, turns with the body.
    SceneObject& look = body.addChild("Art");
    // The picture is centred on the art's own box, which need not be centred on the body's origin.
    const art::MetreBox box = art::bodyBox(vehicle);
    look.setLocalPosition({box.centre().x, box.centre().y, 0});
    auto& picture = look.add<UiImage>();
    picture.sprite = {std::string(vehicle.look.bodyPicture)};
    picture.size = box.size();
    picture.layer = art::kLayerVehicleBody;

    SceneObject& front = buildWheel(body, "FrontWheel", t.frontWheel, vehicle);
    SceneObject& back = buildWheel(body, "BackWheel", t.backWheel, vehicle);
    // The joints sit on the body, one per wheel, and share the same spring values. Travel is
    // limited equally both ways: a suspensionTravel of 0.2 allows -0.2 to 0.2.
    for (SceneObject* w : {&front, &back}) {
        auto& j = body.add<WheelJoint>();
        j.connectedBody = w->get<Body2D>();
        j.frequency = t.suspensionHz;
        j.dampingRatio = t.suspensionDamping;
        j.useLimits = true;
        j.lowerTranslation = -t.suspensionTravel;
        j.upperTranslation = t.suspensionTravel;
    }

    // The struts, drawn over the wheels from where the hubs are.
    for (const art::Strut& s : art::strutsOf(vehicle)) {
        auto& strut = body.addChild(s.front ? "FrontStrut" : "BackStrut").add<SuspensionStrut>();
        strut.strut = s;
        // The strut keeps a pointer to its own wheel, and its fields are filled in before build()
        // runs.
        strut.wheel = s.front ? &front : &back;
        strut.layer = art::kLayerVehicleStrut;
        strut.build();
    }

    SceneObject& sensor = body.addChild("CrashSensor");
    sensor.setLocalPosition({t.crashSensor.x, t.crashSensor.y, 0});
    auto& sensorCollider = sensor.add<CircleCollider>();
    sensorCollider.radius = t.crashRadius;
    sensorCollider.density = 0.0f;  // no share of the mass: disabling it must not move the balance
    sensor.add<Death>();
    auto& crashSound = sensor.add<AudioPlayer>();
    // Without a sound bank the player keeps its default clip. With one, the clip points into the
    // bank, which must therefore outlive the vehicle.
    if (assets.sounds) crashSound.clip = &assets.sounds->crash;
    v.crashSensor = &sensor;

    // Dirt flies back off the driven wheels going forward, forward when braking.
    const float groundY = t.backWheel.y - t.wheelRadius * 0.9f;
    // The emitters sit just above the bottom of the back wheel: with its hub at y -0.5 and a
    // radius of 0.4, groundY is -0.86 against a lowest point of -0.9. The front emitter uses this
    // height too.
    auto& goForth = dirt(body, "DirtForward", {t.backWheel.x - t.wheelRadius * 0.5f, groundY}, {-3.0f, 2.2f});
    auto& goBack = dirt(body, "DirtBrakeFront", {t.frontWheel.x + t.wheelRadius * 0.5f, groundY}, {2.5f, 1.8f});
    auto& goBackF = dirt(body, "DirtBrakeBack", {t.backWheel.x + t.wheelRadius * 0.5f, groundY}, {2.5f, 1.8f});

    auto& drive = body.add<MyCarController>();
    drive.CarBody = &bodyPhysics;
    drive.frontTyre = front.get<Body2D>();
    drive.backTyre = back.get<Body2D>();
    drive.speed = t.speed;
    drive.maxVelocity = t.maxVelocity;
    drive.engineRaisesDrive = t.engineRaisesDrive;
    drive.GoForth = &goForth;
    drive.GoBack = &goBack;
    drive.GoBackF = &goBackF;
    return v;
}

}  // namespace rl
