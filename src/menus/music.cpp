/*
 * Reads the music switch once, as the scene begins, and starts or stops the player to match; a
 * later change of the stored value is not followed here.
 */
#include "menus/music.hpp"

#include "platform/audio/audio_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"

namespace rl {

void Music::onBegin() {
    play = engine().prefs().GetInt(key::music, 1) == 1;
    playMusic(play);
}

void Music::playMusic(bool playM) {
    AudioPlayer* player = object().get<AudioPlayer>();
    if (!player) return;
    if (playM)
        player->play();
    else
        player->stop();
}

}  // namespace rl
