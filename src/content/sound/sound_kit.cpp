/*
 * Small helpers for timing and levelling synthesised buffers.
 */
#include "content/sound/sound_kit.hpp"

#include <algorithm>
#include <cmath>

namespace rl::sound {

using namespace synth;

float secondsAt(int frame) { return static_cast<float>(frame) / static_cast<float>(kRate); }

void normalizeMono(std::vector<float>& v, float peak) {
    float now = 0.0f;
    for (float x : v) now = std::max(now, std::fabs(x));
    // An empty or silent buffer stays as it is; dividing by zero would turn its samples into NaN.
    if (now <= 0.0f) return;
    for (float& x : v) x *= peak / now;
}

void finishEffect(Stereo& out, float fadeOutSeconds, float peak) {
    // Normalising comes last because the steps before it change the peak.
    removeDc(out);
    fadeEdges(out, 0.0005f, fadeOutSeconds);
    normalize(out, peak);
}

}  // namespace rl::sound
