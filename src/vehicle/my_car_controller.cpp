#include "vehicle/my_car_controller.hpp"

#include <cassert>
#include <cstdint>

#include "catalogue/vehicles.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/anim_controller.hpp"
#include "progress/store_keys.hpp"
#include "progress/upgrade_level.hpp"

namespace rl {

namespace {

float vx(const Body2D& b) { return b.getLinearVelocity().x; }

// Velocity writes change x only.
void setVx(Body2D& b, float x) { b.setLinearVelocity({x, b.getLinearVelocity().y}); }

}  // namespace

void MyCarController::onCreate() {
    GoForth->setBool("dirt", false);
    GoBack->setBool("dirt", false);
    GoBackF->setBool("dirt", false);
}

void MyCarController::onBegin() {
    PrefsStore& prefs = engine().prefs();
    const int32_t w = readUpgradeLevel(prefs, key::wheel);
    const int32_t e = readUpgradeLevel(prefs, key::engine);
    Body2D* body = object().get<Body2D>();
    assert(body && "a drive controller stands next to its vehicle's body");
    if (body) {
        // The engine upgrade makes the body heavier and, unless the vehicle
        // says otherwise, its drive stronger in the same proportion: the wheels
        // do not get heavier, so every level gives more drive per kilogram.
        const float before = body->getMass();
        const float after = before + static_cast<float>(e) * 0.1f;
        body->setMass(after);
        if (engineRaisesDrive && before > 0.0f && after > 0.0f) speed *= after / before;
    }
    // The stored vehicle's bonus (the four wheeler's), whichever vehicle this is.
    if (const VehicleDef* stored = findVehicle(prefs.GetString(key::vehicle))) speed += stored->tuning.storedBonus;
    // The product is a whole number before it joins the float (64-bit, so that
    // no stored level can overflow it).
    speed += static_cast<float>(static_cast<int64_t>(w) * 2);
}

void MyCarController::driveForward(float dt) {
    frontTyre->applyTorque(-(speed * dt));
    backTyre->applyTorque(-(speed * dt));
}

void MyCarController::driveBackward(float dt) {
    frontTyre->applyTorque(speed * dt);
    backTyre->applyTorque(speed * dt);
}

void MyCarController::dirt(bool forth, bool back, bool backF) {
    GoForth->setBool("dirt", forth);
    GoBack->setBool("dirt", back);
    GoBackF->setBool("dirt", backF);
}

void MyCarController::rollOut() {
    // The sign comes from the front wheel for both wheels, and the rear wheel
    // changes even when its own vx is 0; a front wheel at exactly 0 stops it.
    if (vx(*frontTyre) == 0.0f) return;
    const float d = vx(*frontTyre) > 0.0f ? -0.01f : 0.01f;
    setVx(*frontTyre, vx(*frontTyre) + d);
    setVx(*backTyre, vx(*backTyre) + d);
}

void MyCarController::onFrame() {
    const float dt = engine().time().deltaTime();
    const Input& input = engine().input();

    // pedals
    if (GoForward && HasFuel) {
        if (vx(*frontTyre) < maxVelocity) driveForward(dt);
        dirt(true, false, false);
    } else {
        GoForth->setBool("dirt", false);
        if (BrakePressed) {
            GoBack->setBool("dirt", true);
            GoBackF->setBool("dirt", true);
            if (vx(*frontTyre) > 0.0f || vx(*backTyre) > 0.0f) {
                if (vx(*frontTyre) > 0.0f) setVx(*frontTyre, vx(*frontTyre) - 1.0f);
                if (vx(*backTyre) > 0.0f) setVx(*backTyre, vx(*backTyre) - 1.0f);
            } else if (HasFuel) {
                driveBackward(dt);
            }
        } else {
            GoBack->setBool("dirt", false);
            GoBackF->setBool("dirt", false);
            rollOut();
        }
    }

    // keyboard: only the first matching case
    if (input.held(Key::Right)) {
        if (HasFuel) {
            dirt(true, false, false);
            if (vx(*frontTyre) < maxVelocity) driveForward(dt);
        }
    } else if (input.held(Key::Left)) {
        dirt(false, true, true);
        if (HasFuel) driveBackward(dt);
    } else if (input.held(Key::Down)) {
        for (Body2D* wheel : {frontTyre, backTyre}) {
            const float v = vx(*wheel);
            if (v > 0.0f)
                setVx(*wheel, v - 1.0f);
            else if (v < 0.0f)
                setVx(*wheel, v + 1.0f);
        }
    } else if (!GoForward && !BrakePressed) {
        dirt(false, false, false);
        rollOut();
    }

    // booster: independent of fuel, speed and the limit
    if (Booster) {
        frontTyre->applyTorque(dt * -200.0f);
        backTyre->applyTorque(dt * -200.0f);
    }
}

void MyCarController::StartBooster() {
    // The end is scheduled first, so every start ends one second later.
    callLater<&MyCarController::EndBooster>(1.0f);
    Booster = true;
}

void MyCarController::EndBooster() { Booster = false; }

}  // namespace rl
