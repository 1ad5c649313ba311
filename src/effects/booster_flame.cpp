#include "effects/booster_flame.hpp"

#include "platform/audio/audio_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {

void BoosterFlame::onFrame() {
    if (!car) return;
    const bool on = car->Booster;
    // The flame and its glowing core ride with the vehicle; only their own
    // rush leaves them behind.
    const Body2D* body = car->object().get<Body2D>();
    for (ParticleEmitter* flame : object().getAllInChildren<ParticleEmitter>()) {
        flame->emitting = on;
        if (body) flame->carrierVelocity = body->getLinearVelocity();
    }
    // The roar is one clip as long as a boost; it plays out by itself, so an
    // end never cuts it off with a click.
    if (on && !burning_ && engine().prefs().GetInt(key::sound) == 1)
        if (auto* roar = object().get<AudioPlayer>()) roar->play();
    burning_ = on;
}

}  // namespace rl
