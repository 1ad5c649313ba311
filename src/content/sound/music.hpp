#pragma once
// The background music: a light country two-beat in G at 120 beats a minute,
// sixteen bars that loop without a seam.

#include "platform/audio/sound_synth.hpp"

namespace rl::sound {

// "music", SoundBank::kMusicSeconds long.
synth::Stereo backgroundMusic();

}  // namespace rl::sound
