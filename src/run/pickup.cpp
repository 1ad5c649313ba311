#include "run/pickup.hpp"

#include "platform/anim_controller.hpp"
#include "platform/audio_player.hpp"
#include "platform/collider.hpp"
#include "platform/engine.hpp"
#include "platform/prefs_store.hpp"
#include "platform/scene_object.hpp"

namespace rl {

void Pickup::onTriggerContact(Collider&) {
    credit();
    if (Collider* c = ownCollider()) object().removeComponent(*c);
    if (AnimController* a = object().get<AnimController>()) a->setTrigger("acq");
    if (engine().prefs().GetInt("sound") == 1)
        if (AudioPlayer* p = object().getInParent<AudioPlayer>()) p->play();
    callLater("Destroythis", 3.0f);
}

void Pickup::Destroythis() { object().destroy(); }

}  // namespace rl
