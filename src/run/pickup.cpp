/*
 * Runs the collection sequence on contact, with the subclass supplying the credit and the
 * collider, and a delayed call ending it.
 */
#include "run/pickup.hpp"

#include "platform/audio/audio_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/anim_controller.hpp"
#include "progress/store_keys.hpp"

namespace rl {

void Pickup::onTriggerContact(Collider&) {
    credit();
    // Only the collider goes now: the animation and the delayed delete still need the object.
    if (Collider* c = ownCollider()) object().removeComponent(*c);
    if (AnimController* a = object().get<AnimController>()) a->setTrigger("acq");
    if (engine().prefs().GetInt(key::sound) == 1)
        if (AudioPlayer* p = object().getInParent<AudioPlayer>()) p->play();
    callLater<&Pickup::Destroythis>(3.0f);
}

void Pickup::Destroythis() { object().destroy(); }

}  // namespace rl
