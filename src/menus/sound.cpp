/*
 * Checks the stored switch at each press, so a change in the settings counts from the next press;
 * a missing player is ignored.
 */
#include "menus/sound.hpp"

#include "platform/audio/audio_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"

namespace rl {

void Sound::PlaySound() {
    if (engine().prefs().GetInt(key::sound) != 1) return;
    if (AudioPlayer* p = object().get<AudioPlayer>()) p->play();
}

}  // namespace rl
