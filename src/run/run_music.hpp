#pragma once
// The background music of a run: the audio player on the scene object named
// "Music", which the fuel, crash and rescue rules stop and restart directly.

#include "platform/audio/audio_player.hpp"
#include "platform/core/scene.hpp"

namespace rl {

// Null when the scene has no "Music" object or it carries no player.
inline AudioPlayer* runMusic(Scene& scene) {
    SceneObject* m = scene.find("Music");
    return m ? m->get<AudioPlayer>() : nullptr;
}

}  // namespace rl
