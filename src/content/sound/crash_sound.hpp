#pragma once
// The crash: body thump, crunch, metal panels rattling and debris.

#include "platform/audio/sound_synth.hpp"

namespace rl::sound {

// "crash".
synth::Stereo crashThud();

}  // namespace rl::sound
