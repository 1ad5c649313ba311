#include "menus/sound.hpp"

#include "platform/audio_player.hpp"
#include "platform/engine.hpp"
#include "platform/prefs_store.hpp"
#include "platform/scene_object.hpp"

namespace rl {

void Sound::PlaySound() {
    if (engine().prefs().GetInt("sound") != 1) return;
    if (AudioPlayer* p = object().get<AudioPlayer>()) p->play();
}

}  // namespace rl
