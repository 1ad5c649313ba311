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

// Runs `step` (one filter's sample) over a loop's input twice and keeps the
// second pass: the filter has then rung on from the end into the start, as it
// does when the loop plays over and over, so the loop has no seam.
template <class Step>
std::vector<float> throughLoop(const std::vector<float>& in, Step step) {
    const size_t n = in.size();
    std::vector<float> out(n);
    for (size_t i = 0; i < n; ++i) step(in[i]);
    for (size_t i = 0; i < n; ++i) out[i] = step(in[i]);
    return out;
}

// Every one-shot ends the same way: clean edges and a common peak level, so
// that no effect jumps out over the others.
void finishEffect(synth::Stereo& out, float fadeOutSeconds, float peak);

}  // namespace rl::sound
