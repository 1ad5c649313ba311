#include "scenes/vehicle_builder.hpp"

#include "content/sound/sound_bank.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/wheel_joint.hpp"
#include "platform/render/polygon_shape.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/ui_image.hpp"
#include "run/death.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/vehicle_tuning.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {

namespace {

// Draw layers of a vehicle, above the ground.
constexpr int kLayerBody = 20;
constexpr int kLayerDetail = 21;
constexpr int kLayerWheel = 22;

Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

PolygonShape& shape(SceneObject& parent, const char* name, std::vector<Vec2> pts, Color c, int layer,
                    float outline = 0.05f) {
    auto& s = parent.addChild(name).add<PolygonShape>();
    s.setPoints(std::move(pts));
    s.color = c;
    s.layer = layer;
    s.outlineWidth = outline;
    return s;
}

void circle(SceneObject& parent, const char* name, Vec2 at, float r, Color c, int layer, float outline = 0.04f) {
    SceneObject& o = parent.addChild(name);
    o.setLocalPosition({at.x, at.y, 0});
    auto& s = o.add<PolygonShape>();
    s.setCircle(r);
    s.color = c;
    s.layer = layer;
    s.outlineWidth = outline;
}

// Body art: the hull in paint, then the vehicle's own details.
void drawBody(SceneObject& body, const VehicleTuning& t) {
    const VehicleLook& k = t.look;
    shape(body, "Hull", t.hull, k.paint, kLayerBody, 0.06f);
    if (t.id == "jeep") {
        shape(body, "Cage", {{-1.05f, 0.28f}, {-0.95f, 0.28f}, {-0.75f, 0.95f}, {-0.85f, 0.95f}}, k.trim,
              kLayerDetail, 0.02f);
        shape(body, "Pillar", {{0.3f, 0.3f}, {0.4f, 0.3f}, {0.05f, 0.95f}, {-0.05f, 0.95f}}, k.trim,
              kLayerDetail, 0.02f);
        shape(body, "Roof", {{-0.9f, 0.9f}, {0.1f, 0.9f}, {0.1f, 1.0f}, {-0.9f, 1.0f}}, k.trim, kLayerDetail,
              0.02f);
        shape(body, "Windscreen", {{0.28f, 0.32f}, {0.36f, 0.32f}, {0.08f, 0.86f}, {0.0f, 0.86f}}, k.glass,
              kLayerDetail, 0.0f);
        shape(body, "Bumper", {{1.1f, -0.32f}, {1.32f, -0.32f}, {1.32f, -0.12f}, {1.1f, -0.12f}}, k.trim,
              kLayerDetail, 0.02f);
        shape(body, "Stripe", {{-1.1f, 0.02f}, {1.15f, 0.02f}, {1.17f, 0.1f}, {-1.1f, 0.1f}},
              darker(k.paint, 0.7f), kLayerDetail, 0.0f);
    } else if (t.id == "car1" || t.id == "car2") {
        const bool race = t.id == "car2";
        if (race) {
            shape(body, "Canopy", {{-0.7f, 0.26f}, {0.25f, 0.28f}, {-0.2f, 0.55f}, {-0.6f, 0.55f}}, k.glass,
                  kLayerDetail, 0.03f);
            shape(body, "Wing", {{-1.5f, 0.25f}, {-1.2f, 0.25f}, {-1.25f, 0.55f}, {-1.6f, 0.6f}}, k.trim,
                  kLayerDetail, 0.03f);
            shape(body, "Number", {{0.35f, -0.1f}, {0.85f, -0.1f}, {0.8f, 0.12f}, {0.4f, 0.12f}},
                  {1, 1, 1, 1}, kLayerDetail, 0.0f);
        } else {
            shape(body, "Cabin", {{-1.05f, 0.4f}, {0.5f, 0.4f}, {0.15f, 0.85f}, {-0.9f, 0.85f}},
                  darker(k.paint, 0.9f), kLayerDetail, 0.05f);
            shape(body, "Window", {{-0.85f, 0.45f}, {0.35f, 0.45f}, {0.08f, 0.78f}, {-0.78f, 0.78f}}, k.glass,
                  kLayerDetail, 0.0f);
            shape(body, "Door", {{-0.25f, 0.45f}, {-0.2f, 0.45f}, {-0.2f, 0.78f}, {-0.25f, 0.78f}},
                  darker(k.paint, 0.8f), kLayerDetail, 0.0f);
        }
        shape(body, "Sill", {{-1.5f, -0.22f}, {1.55f, -0.22f}, {1.55f, -0.1f}, {-1.5f, -0.1f}}, k.trim,
              kLayerDetail, 0.0f);
        circle(body, "Lamp", {1.45f, 0.05f}, 0.07f, {1.0f, 0.93f, 0.55f, 1}, kLayerDetail, 0.015f);
    } else {
        // Bike and four wheeler: a frame, a seat and a rider.
        shape(body, "Seat", {{-0.5f, 0.22f}, {0.15f, 0.22f}, {0.1f, 0.36f}, {-0.45f, 0.36f}}, k.trim,
              kLayerDetail, 0.02f);
        shape(body, "Fork", {{0.45f, 0.2f}, {0.55f, 0.2f}, {0.68f, -0.4f}, {0.58f, -0.4f}}, k.trim,
              kLayerDetail, 0.02f);
        shape(body, "Bars", {{0.35f, 0.55f}, {0.6f, 0.55f}, {0.6f, 0.62f}, {0.35f, 0.62f}}, k.trim,
              kLayerDetail, 0.02f);
        const Color suit = k.riderSuit;
        shape(body, "Leg", {{-0.25f, 0.3f}, {0.05f, 0.3f}, {0.3f, -0.05f}, {0.42f, 0.0f}, {0.12f, 0.45f},
                            {-0.25f, 0.5f}},
              darker(suit, 0.8f), kLayerDetail, 0.03f);
        shape(body, "Torso", {{-0.28f, 0.42f}, {0.02f, 0.42f}, {0.05f, 0.9f}, {-0.2f, 0.92f}}, suit,
              kLayerDetail, 0.03f);
        shape(body, "Arm", {{-0.05f, 0.85f}, {0.05f, 0.78f}, {0.42f, 0.6f}, {0.4f, 0.54f}}, darker(suit, 0.9f),
              kLayerDetail, 0.03f);
        circle(body, "Helmet", t.crashSensor, t.crashRadius * 1.05f, {0.95f, 0.95f, 0.98f, 1}, kLayerDetail,
               0.04f);
        shape(body, "Visor",
              {{t.crashSensor.x + 0.02f, t.crashSensor.y - 0.06f},
               {t.crashSensor.x + t.crashRadius, t.crashSensor.y - 0.04f},
               {t.crashSensor.x + t.crashRadius * 0.9f, t.crashSensor.y + 0.08f},
               {t.crashSensor.x + 0.02f, t.crashSensor.y + 0.06f}},
              {0.15f, 0.18f, 0.25f, 1}, kLayerDetail, 0.0f);
    }
}

SceneObject& buildWheel(SceneObject& body, const char* name, Vec2 at, const VehicleTuning& t) {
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
    img.sprite = {"wheel"};
    img.size = {t.wheelRadius * 2.0f, t.wheelRadius * 2.0f};
    img.layer = kLayerWheel;
    return w;
}

AnimController& dirt(SceneObject& body, const char* name, Vec2 at, Vec2 throwTo) {
    SceneObject& d = body.addChild(name);
    d.setLocalPosition({at.x, at.y, 0});
    auto& a = d.add<AnimController>();
    a.dirtVelocity = throwTo;
    return a;
}

}  // namespace

BuiltVehicle buildVehicle(Scene& scene, const VehicleTuning& t, Vec2 start, const GameAssets& assets) {
    BuiltVehicle v;
    SceneObject& root = scene.addRoot(std::string(t.id));
    root.setActive(false);
    v.root = &root;

    SceneObject& body = root.addChild("Body", "Player");
    body.setLocalPosition({start.x, start.y, 0});
    v.body = &body;
    auto& bodyPhysics = body.add<Body2D>();
    bodyPhysics.setMass(t.bodyMass);
    bodyPhysics.angularDamping = t.angularDamping;
    auto& hull = body.add<PolygonCollider>();
    hull.points = t.hull;
    hull.friction = 0.6f;
    drawBody(body, t);

    SceneObject& front = buildWheel(body, "FrontWheel", t.frontWheel, t);
    SceneObject& back = buildWheel(body, "BackWheel", t.backWheel, t);
    for (SceneObject* w : {&front, &back}) {
        auto& j = body.add<WheelJoint>();
        j.connectedBody = w->get<Body2D>();
        j.frequency = t.suspensionHz;
        j.dampingRatio = t.suspensionDamping;
        j.useLimits = true;
        j.lowerTranslation = -0.2f;
        j.upperTranslation = 0.2f;
    }

    SceneObject& sensor = body.addChild("CrashSensor");
    sensor.setLocalPosition({t.crashSensor.x, t.crashSensor.y, 0});
    auto& sensorCollider = sensor.add<CircleCollider>();
    sensorCollider.radius = t.crashRadius;
    sensorCollider.density = 0.0f;  // no share of the mass: disabling it must not move the balance
    sensor.add<Death>();
    auto& crashSound = sensor.add<AudioPlayer>();
    if (assets.sounds) crashSound.clip = &assets.sounds->crash;
    v.crashSensor = &sensor;

    // Dirt flies back off the driven wheels going forward, forward when braking.
    const float groundY = t.backWheel.y - t.wheelRadius * 0.9f;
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
