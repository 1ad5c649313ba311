/*
 * Splits each frame's duration into scaled game time, summed as integers, and an unscaled clock.
 */
#include "platform/core/game_time.hpp"

#include <cmath>

namespace rl {

// Rounds to the nearest microsecond: a frame of 1/60 s counts as 16667, not 16666.
int64_t GameTime::toMicros(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e6)); }

void GameTime::beginFrame(double unscaledSeconds) {
    if (unscaledSeconds < 0.0) unscaledSeconds = 0.0;
    unscaledDelta_ = static_cast<float>(unscaledSeconds);
    unscaledSeconds_ += unscaledSeconds;
    const float scale = held_ ? 0.0f : timeScale_;
    const int64_t step = toMicros(unscaledSeconds * scale);
    delta_ = scale == 0.0f ? 0.0f : static_cast<float>(unscaledSeconds * scale);
    gameMicros_ += step;
    ++frames_;
}

}  // namespace rl
