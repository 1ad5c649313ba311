#pragma once
// An audio clip asset: 16-bit stereo PCM at 44.1 kHz, made at start-up.

#include <cstdint>
#include <string>
#include <vector>

namespace rl {

struct SoundClip {
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    std::string name;
    double seconds = 0.0;          // length, known even when no samples were made
    std::vector<int16_t> samples;  // interleaved left, right; empty when silent
};

}  // namespace rl
