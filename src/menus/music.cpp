#include "menus/music.hpp"

#include "platform/audio_player.hpp"
#include "platform/engine.hpp"
#include "platform/prefs_store.hpp"
#include "platform/scene_object.hpp"

namespace rl {

void Music::onBegin() {
    play = engine().prefs().GetInt("music", 1) == 1;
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
