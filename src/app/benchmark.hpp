#pragma once
// The figures of a --benchmark run: how long each frame took from the top of
// its pass (reading the window's events) to its picture shown, and where the
// time went: physics (inside Box2D's step), the game's components (the rest
// of the engine's frame: input, contacts, every onFrame, delayed calls),
// drawing (the scene drawn into the back buffer) and presenting (showing it,
// which with OpenGL includes finishing the drawing queued before). Headless
// nothing is drawn. Frame times are kept in a histogram of fixed size, so a
// run of any length measures in flat memory.
//
// Frame times are wall-clock times of the machine the run is on: figures to
// compare, one run right after the other, never a pass or fail of a test.

#include <array>
#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <ostream>

#include "platform/physics/physics_observer.hpp"

namespace rl {

class BenchmarkClock : public PhysicsObserver {
public:
    using Clock = std::chrono::steady_clock;

    // The phases of one frame, in order; each call ends the phase before.
    void frameBegins() { mark(begin_ = Clock::now(), Phase::Other); }
    void logicBegins() { mark(Clock::now(), Phase::Other); }
    void logicEnds() { mark(Clock::now(), Phase::Components); }
    void drawingEnds() { mark(Clock::now(), Phase::Drawing); }
    void presentingEnds() { mark(Clock::now(), Phase::Presenting); }
    void frameEnds();

    // PhysicsObserver: time inside Box2D is taken out of the components'.
    void enteredBox2D() override;
    void leftBox2D() override;

    uint64_t frames() const { return frames_; }
    // frames, wall_seconds, frames_per_second, median_ms, p95_ms, p99_ms,
    // max_ms, physics_share, components_share, drawing_share,
    // presenting_share, other_share (shares of all frame time, 0 to 1) and
    // peak_rss_mb.
    nlohmann::json figures() const;
    // One "name=value" line per figure.
    static void print(const nlohmann::json& figures, std::ostream& out);

    // The peak resident set size of this process so far, in MiB.
    static double peakRssMb();

private:
    enum class Phase { Components, Drawing, Presenting, Other, Count };
    // Frame times are counted in bins each 0.5 % wider than the one before,
    // from a microsecond (shorter ones in the first bin) to 10 s (longer ones
    // in the last); the longest frame is also kept exactly.
    static constexpr double kFirstBinSeconds = 1e-6;
    static constexpr double kBinGrowth = 1.005;
    static constexpr size_t kBins = 3300;
    static size_t binOf(double seconds);
    static double middleOf(size_t bin);

    void mark(Clock::time_point now, Phase ended);
    double percentileSeconds(double p) const;

    Clock::time_point begin_{};
    Clock::time_point last_{};
    Clock::time_point entered_{};
    Clock::time_point first_{};
    Clock::time_point end_{};
    double physics_ = 0.0;  // seconds inside Box2D in this frame
    std::array<double, static_cast<size_t>(Phase::Count)> frameParts_{};
    std::array<double, static_cast<size_t>(Phase::Count)> totalParts_{};
    double totalPhysics_ = 0.0;
    double totalFrames_ = 0.0;
    double longest_ = 0.0;
    uint64_t frames_ = 0;
    std::array<uint32_t, kBins> bins_{};
};

}  // namespace rl
