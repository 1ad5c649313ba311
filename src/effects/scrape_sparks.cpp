/*
 * One test per frame, the hull touching ground above minSpeed while game time runs, drives both
 * sparks and grind. The emitter follows it directly, while the loop starts with the first scrape
 * and then plays on at zero gain between scrapes until the sound switch stops it. Sparks are
 * handled first, so a missing player or a switched-off sound leaves them working.
 */
#include "effects/scrape_sparks.hpp"

#include <algorithm>

#include "platform/audio/audio_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"

namespace rl {

void ScrapeSparks::onFrame() {
    auto* sparks = object().get<ParticleEmitter>();
    auto* grind = object().get<AudioPlayer>();
    const bool running = engine().time().deltaTime() > 0.0f;
    const Vec2 v = body ? body->getLinearVelocity() : Vec2{};
    const float speed = v.length();
    const std::optional<Touch> on = hull ? hull->touching("Ground") : std::nullopt;
    scraping_ = running && on && speed > minSpeed;
    if (sparks) {
        sparks->emitting = scraping_;
        if (scraping_) {
            // The emitter sits on this object, so moving the object brings the sparks to the
            // contact.
            object().setPosition({on->point.x, on->point.y, 0.0f});
            // Flung back along the ground and up off it.
            sparks->velocity = v * -0.35f + on->normal * 3.0f;
            sparks->rate = 40.0f + 10.0f * speed;
        }
    }
    if (grind == nullptr) return;
    if (sound_.read(engine().prefs()) != 1) {
        if (grind->isPlaying()) grind->stop();
        return;
    }
    // A speed of 6 gives 0.5; the floor of 0.15 holds below 1.8 and the cap of 0.8 from 9.6.
    const float gain = scraping_ ? std::clamp(speed / 12.0f, 0.15f, 0.8f) : 0.0f;
    if (!grind->isPlaying()) {
        if (!scraping_) return;
        grind->varying = true;
        grind->setLevel(1.0f, gain);
        grind->play();
        return;
    }
    // The pitch climbs from 0.9 towards 1.2, reached at a speed of 15.
    grind->setLevel(0.9f + std::min(speed, 15.0f) * 0.02f, gain);
}

}  // namespace rl
