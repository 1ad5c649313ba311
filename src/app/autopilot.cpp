#include "app/autopilot.hpp"

#include <cmath>

#include "app/pedals.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace rl {

namespace {

// Pointer ids of the autopilot's two thumbs, apart from mouse, fingers and scripts.
constexpr int kThumbAccelerator = (1 << 21);
constexpr int kThumbBrake = (1 << 21) + 1;

// Nose-up angle in degrees in (-180, 180].
float pitch(float rotation) { return rotation > 180.0f ? rotation - 360.0f : rotation; }

}  // namespace

void Autopilot::set(Engine& engine, bool accel, bool brake) {
    auto press = [&](bool want, bool& held, const PedalHandlers& pedal, int thumb) {
        if (want == held) return;
        if (want) {
            held = pressPedal(engine, pedal, thumb).reachable;
        } else {
            releasePedal(engine, pedal, thumb);
            held = false;
        }
    };
    press(accel, accel_, kAcceleratorPedal, kThumbAccelerator);
    press(brake, brake_, kBrakePedal, kThumbBrake);
}

void Autopilot::drive(Engine& engine) {
    Scene& s = *engine.scene();
    if (sceneSeen_ != &s) {
        // A new scene starts with nothing held.
        sceneSeen_ = &s;
        accel_ = brake_ = false;
        lastPosition_.reset();
        lastPitch_.reset();
        vehicle_.reset();
    }
    // Looked for again only once it went, hid or is no longer the player's.
    SceneObject* vehicle = vehicle_.get();
    if (vehicle == nullptr || !vehicle->showing() || vehicle->tag() != "Player") {
        vehicle = s.findWithTag("Player");
        vehicle_ = vehicle;
    }
    if (!vehicle || engine.time().timeScale() == 0.0f) {
        set(engine, false, false);
        return;
    }
    const Vec3 pos = vehicle->position();
    const float dt = engine.time().deltaTime();
    float vx = 0.0f;
    if (lastPosition_ && dt > 0.0f) vx = (pos.x - lastPosition_->x) / dt;
    lastPosition_ = pos;

    const float nose = pitch(vehicle->rotation());
    float noseRate = 0.0f;  // degrees per second, nose up
    if (lastPitch_ && dt > 0.0f) noseRate = (nose - *lastPitch_) / dt;
    lastPitch_ = nose;
    // Nose far up: lift off so it comes down (braking now would only reverse);
    // steeply nose down at speed: brake.
    if (nose > 25.0f || (nose > 12.0f && noseRate > 45.0f)) easeOffFrames_ = 30;
    if (easeOffFrames_ > 0) {
        --easeOffFrames_;
        set(engine, false, false);
        return;
    }
    if (nose < -40.0f && vx > 8.0f) {
        set(engine, false, true);
        return;
    }
    set(engine, true, false);
}

}  // namespace rl
