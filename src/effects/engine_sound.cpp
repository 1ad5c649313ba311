/*
 * Each frame turns wheel spin and pedal into a target rate and gain, eases rate_ and gain_ towards
 * them and hands both to the AudioPlayer. The rate eases on game time and the gain on unscaled
 * time, so a frozen run holds its pitch while the sound still fades.
 */
#include "effects/engine_sound.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {

namespace {

// Share of the remaining gap to close in dt, which keeps the easing independent of frame length:
// dt equal to tau closes about 63%, and a tau of zero jumps straight to the target.
float easeStep(float dt, float tau) { return tau > 0.0f ? 1.0f - std::exp(-dt / tau) : 1.0f; }

}  // namespace

void EngineSound::onFrame() {
    AudioPlayer* player = object().get<AudioPlayer>();
    if (player == nullptr || !car) return;
    if (sound_.read(engine().prefs()) != 1) {
        if (player->isPlaying()) player->stop();
        return;
    }
    const GameTime& time = engine().time();
    const float dt = time.deltaTime();
    // how fast the driven wheels turn, either way
    float spin = 0.0f;
    for (const Body2D* wheel : {car->frontTyre.get(), car->backTyre.get()})
        if (wheel) spin += 0.5f * std::fabs(wheel->getAngularVelocity());
    const bool pedal = car->HasFuel && (car->GoForward || car->BrakePressed);
    // With the default fields, spin 0 gives 0.7 and spin 38 gives 0.7 + 1.8 * 0.63, about 1.84.
    float targetRate = idleRate + (topRate - idleRate) * (1.0f - std::exp(-spin / wheelSpin));
    if (pedal) targetRate += throttleRate;
    // A dry tank or a run that stands still: the engine dies away.
    const float targetGain = (!car->HasFuel || dt <= 0.0f) ? 0.0f : (pedal ? throttleGain : rollingGain);
    // Zero marks the first audible frame, which takes the target whole instead of sweeping up from
    // nothing.
    if (rate_ <= 0.0f) rate_ = targetRate;
    if (dt > 0.0f) rate_ += (targetRate - rate_) * easeStep(dt, revSeconds);
    gain_ += (targetGain - gain_) * easeStep(time.unscaledDeltaTime(), 0.08f);
    player->varying = true;
    player->setLevel(rate_, gain_);
    if (!player->isPlaying()) player->play();
}

}  // namespace rl
