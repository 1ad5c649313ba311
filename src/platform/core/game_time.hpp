#pragma once
// Game time and the global time scale. Game time advances by the frame time
// times the time scale, so it stands still at time scale 0 (and while held);
// it is counted in whole microseconds so that delayed calls come due on the
// same frame on every run. The unscaled clock is the application's own and
// always runs.

#include <cstdint>

namespace rl {

class GameTime {
public:
    // Starts a frame that lasted `unscaledSeconds` of real (or simulated) time.
    void beginFrame(double unscaledSeconds);

    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }

    // While held, game time stands still whatever the time scale, which is
    // kept for when the hold ends (a full-screen ad covers the game). Holding
    // takes effect at once: the rest of this frame has no scaled time.
    void setHeld(bool held) {
        held_ = held;
        if (held) delta_ = 0.0f;
    }
    bool held() const { return held_; }

    // Scaled frame time in seconds: 0 while the time scale is 0 or time is held.
    float deltaTime() const { return delta_; }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    int64_t gameMicros() const { return gameMicros_; }
    double gameSeconds() const { return static_cast<double>(gameMicros_) * 1e-6; }
    double unscaledSeconds() const { return unscaledSeconds_; }
    uint64_t frameCount() const { return frames_; }

    static int64_t toMicros(double seconds);

private:
    float timeScale_ = 1.0f;
    bool held_ = false;
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    int64_t gameMicros_ = 0;
    double unscaledSeconds_ = 0.0;
    uint64_t frames_ = 0;
};

}  // namespace rl
