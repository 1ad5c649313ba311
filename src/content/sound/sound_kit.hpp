#pragma once
// What the game's clips share: time at a frame, and the finish every one-shot
// effect gets.

#include <vector>

#include "platform/audio/sound_synth.hpp"

namespace rl::sound {

// The time of a frame at 44.1 kHz, in seconds.
float secondsAt(int frame);

// Scales a mono buffer so that its loudest sample is `peak`.
void normalizeMono(std::vector<float>& v, float peak);

// Every one-shot ends the same way: clean edges and a common peak level, so
// that no effect jumps out over the others.
void finishEffect(synth::Stereo& out, float fadeOutSeconds, float peak);

}  // namespace rl::sound
