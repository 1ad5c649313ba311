// Balance checks by measurement: each vehicle is driven in a small world of
// its own and what makes it different is measured against the others.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include <box2d/box2d.h>

#include "catalogue/vehicles.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/vehicle_builder.hpp"
#include "test_engine.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {
namespace {

// One vehicle on a straight ground line rising at `slopeDegrees`.
struct Proving {
    test::TestEngine t;
    GameAssets assets;
    BuiltVehicle v;
    MyCarController* car = nullptr;
    Body2D* body = nullptr;

    // `engine` is the stored engine upgrade level. The vehicle is the stored
    // one only `asStored` (so that the four wheeler's bonus applies).
    Proving(std::string_view id, float slopeDegrees, int engine = 0, bool asStored = false) {
        t.prefs.SetInt(key::engine, engine);
        if (asStored) t.prefs.SetString(key::vehicle, std::string(id));
        t.load("Proving", [&](Scene& s) {
            const float k = std::tan(degToRad(slopeDegrees));
            SceneObject& ground = s.addRoot("Ground", "Ground");
            auto& chain = ground.add<ChainCollider>();
            chain.friction = 0.9f;
            for (float x = -60; x <= 1200; x += 4) chain.points.push_back({x, x > 0 ? x * k : 0.0f});
            const VehicleDef* vehicle = findVehicle(id);
            ASSERT_NE(vehicle, nullptr) << id;
            v = buildVehicle(s, *vehicle, {-8.0f, 1.2f}, assets);
            v.root->setActive(true);
        });
        car = v.body->get<MyCarController>();
        body = v.body->get<Body2D>();
        t.frames(90);  // settle on the suspension
        car->HasFuel = true;
    }
    float pitch() const {
        const float r = v.body->rotation();
        return r > 180 ? r - 360 : r;
    }
};

float topSpeedOnFlat(std::string_view id, int engine = 0, bool asStored = false) {
    Proving p(id, 0, engine, asStored);
    p.car->GoForward = true;
    float best = 0;
    for (int i = 0; i < 600; ++i) {
        p.t.frames(1);
        best = std::max(best, p.body->getLinearVelocity().x);
    }
    return best;
}

// The steepest slope, in steps of `step` degrees, that it drives 25 m up from
// a standstill with the accelerator held.
int steepestClimb(std::string_view id, int engine = 0, bool asStored = false, int step = 2) {
    int best = 0;
    for (int deg = 10; deg <= 50; deg += step) {
        Proving p(id, static_cast<float>(deg), engine, asStored);
        p.car->GoForward = true;
        bool made = false;
        for (int i = 0; i < 900 && !made; ++i) {
            p.t.frames(1);
            made = p.v.body->position().x > 25.0f && std::fabs(p.pitch()) < 100;
        }
        if (!made) break;
        best = deg;
    }
    return best;
}

// The smallest backward kick, as an angular impulse on the body in kg m²/s,
// that puts it on its roof from a standstill: a heavy, long, low vehicle turns
// less for the same bump and falls back sooner.
float flipImpulse(std::string_view id) {
    for (float j = 0.25f; j <= 30.0f; j += 0.25f) {
        Proving p(id, 0);
        p.body->setAngularVelocity(j / p.body->native()->GetInertia());
        p.body->setLinearVelocity({0, 2.0f});
        float worst = 0;
        for (int i = 0; i < 240; ++i) {
            p.t.frames(1);
            worst = std::max(worst, std::fabs(p.pitch()));
        }
        if (worst > 120) return j;
    }
    return 99;
}

// How high the front wheel rises above its rest height on a full-throttle launch.
float launchLift(std::string_view id) {
    Proving p(id, 0);
    SceneObject* front = p.v.body->find("FrontWheel");
    const float rest = front->position().y;
    p.car->GoForward = true;
    float lift = 0;
    for (int i = 0; i < 150; ++i) {
        p.t.frames(1);
        lift = std::max(lift, front->position().y - rest);
    }
    return lift;
}

// Metres covered in the first five seconds from a standstill on the flat with
// the accelerator held: how quick it is off the line and up to speed.
float metresIn5s(std::string_view id) {
    Proving p(id, 0);
    const float x0 = p.v.body->position().x;
    p.car->GoForward = true;
    p.t.frames(300);
    return p.v.body->position().x - x0;
}

TEST(VehicleBalance, EachVehicleIsBestAtWhatItIsFor) {
    std::map<std::string, float> top, flip, lift, launch;
    std::map<std::string, int> climb;
    for (const VehicleDef& v : kVehicles) {
        const std::string id(v.id);
        top[id] = topSpeedOnFlat(id);
        climb[id] = steepestClimb(id);
        flip[id] = flipImpulse(id);
        lift[id] = launchLift(id);
        launch[id] = metresIn5s(id);
        std::printf("%-7s top %5.1f m/s  climbs %2d deg  flips at %5.2f kg m2/s  front lifts %4.2f m  %3.0f m in 5 s\n",
                    id.c_str(), top[id], climb[id], flip[id], lift[id], launch[id]);
    }
    for (const char* other : {"jeep", "bike", "fwheel", "car1"}) EXPECT_GT(top["car2"], top[other]) << other;
    for (const char* other : {"jeep", "bike", "car1", "car2"}) EXPECT_GE(climb["fwheel"], climb[other]) << other;
    for (const char* other : {"jeep", "bike", "fwheel", "car2"}) EXPECT_GT(flip["car1"], flip[other]) << other;
    for (const char* other : {"jeep", "fwheel", "car1", "car2"})
        EXPECT_GT(launch["bike"], launch[other]) << other << ": the light bike is the quickest off the line";
}

// A new player holds the accelerator down: the bike may lift its front, but it
// must not go over backwards, and it must keep going, for ten seconds on the
// flat from a standstill, whatever its engine.
TEST(VehicleBalance, HeldThrottleNeverThrowsTheBikeOver) {
    for (int engine : {0, 7, 14}) {
        Proving p("bike", 0, engine, true);
        const float x0 = p.body->object().position().x;
        p.car->GoForward = true;
        float worst = 0;
        for (int i = 0; i < 600; ++i) {
            p.t.frames(1);
            worst = std::max(worst, p.pitch());
        }
        const float driven = p.body->object().position().x - x0;
        std::printf("bike engine %2d, accelerator held 10 s: nose up at most %4.1f deg, %5.1f m driven\n", engine,
                    worst, driven);
        EXPECT_LT(worst, 45.0f) << "engine " << engine;
        EXPECT_GT(driven, 150.0f) << "engine " << engine;
    }
}

// What the player pays for: every engine level must help. A level may leave
// one measure as it was (the top speed is capped by maxVelocity), but never
// makes a vehicle worse, and the full engine beats none on the flat or uphill.
// Measured with the accelerator held from a standstill, the vehicle as the
// stored one.
TEST(VehicleBalance, EveryEngineLevelHelps) {
    const int levels[] = {0, 7, 14};
    for (const VehicleDef& v : kVehicles) {
        const std::string id(v.id);
        float top[3];
        int climb[3];
        for (int i = 0; i < 3; ++i) {
            top[i] = topSpeedOnFlat(id, levels[i], true);
            climb[i] = steepestClimb(id, levels[i], true, 1);
            std::printf("%-7s engine %2d  top %5.2f m/s  climbs %2d deg\n", id.c_str(), levels[i], top[i], climb[i]);
        }
        for (int i = 1; i < 3; ++i) {
            EXPECT_GE(top[i], top[i - 1] * 0.98f) << id << " at engine " << levels[i];
            EXPECT_GE(climb[i], climb[i - 1]) << id << " at engine " << levels[i];
        }
        EXPECT_TRUE(top[2] > top[0] * 1.005f || climb[2] > climb[0]) << id << ": the full engine does not help";
    }
}

}  // namespace
}  // namespace rl
