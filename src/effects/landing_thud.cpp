/*
 * Measures each flight frame by frame and judges it on the frame a wheel or the hull touches
 * ground again. While nothing touches, air_ gathers the time and fall_ the peak downward speed; if
 * both reach their minimums, that one impact scales thud, dust and jolt.
 */
#include "effects/landing_thud.hpp"

#include <algorithm>

#include "effects/camera_rig.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"

namespace rl {

void LandingThud::onFrame() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f || !body) return;  // a frozen run neither flies nor lands
    const std::optional<Touch> front = frontWheel ? frontWheel->touching("Ground") : std::nullopt;
    const std::optional<Touch> back = backWheel ? backWheel->touching("Ground") : std::nullopt;
    const bool down = front || back || (hull && hull->touching("Ground"));
    if (!down) {
        air_ += dt;
        fall_ = std::max(fall_, -body->getLinearVelocity().y);
        return;
    }
    // Taken and cleared on every grounded frame, so short hops never add up to one long flight.
    const float air = air_, impact = fall_;
    air_ = 0.0f;
    fall_ = 0.0f;
    // The first touch of a run is the vehicle set down at the start, not a landing.
    const bool first = !grounded_;
    grounded_ = true;
    if (first || air < minAirSeconds || impact < minImpact) return;

    ++landings_;
    lastImpact_ = impact;
    // Rises from 0.15 at minImpact to 1 at 12 above it: with the default 1.5, an impact of 7.5
    // gives 0.15 + 0.85 * 0.5 = 0.575.
    lastGain_ = 0.15f + 0.85f * std::clamp((impact - minImpact) / 12.0f, 0.0f, 1.0f);
    if (auto* thud = object().get<AudioPlayer>(); thud && engine().prefs().GetInt(key::sound) == 1) {
        thud->gain = lastGain_;
        thud->play();
    }
    if (auto* dust = object().get<ParticleEmitter>()) {
        // An impact of 1.5 gives 7 puffs per touching wheel; from 12 upwards it stays at 28.
        const int puffs = static_cast<int>(4.0f + 2.0f * std::min(impact, 12.0f));
        for (const std::optional<Touch>& t : {front, back})
            if (t) dust->burstAt(t->point, puffs);
    }
    // Starts at about 0.18 just above an impact of 6 and reaches its cap of 0.35 near 11.7.
    if (rig && impact > 6.0f) rig->shake(std::min(0.03f * impact, 0.35f), 0.3f);
}

}  // namespace rl
