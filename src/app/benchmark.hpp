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
// Slow frames are named: the frames over 3 x the run's median, each with
// where its time went and what the game did in it that costs time of its
// own (FrameWork), so that a spike is either the game's (and says which
// work) or the machine's (nothing the game did). They are kept in a buffer
// of fixed size taken at the start: a frame is a candidate when it is over
// 2 x the median so far, and once the buffer is full a candidate takes the
// place of the fastest kept one.
//
// Frame times are wall-clock times of the machine the run is on: figures to
// compare, one run right after the other, never a pass or fail of a test.

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/physics_observer.hpp"

namespace rl {

// What the game did in one frame that takes time of its own, as counts.
struct FrameWork {
    int segmentsLaid = 0;     // ground segments laid ahead
    int picturesPainted = 0;  // sprite pictures the frame painted or waited for (on the CPU)
    int texturesMade = 0;     // pictures handed to the renderer as textures
    int textsRasterised = 0;  // labels and read-out runs rasterised
    int storeWrites = 0;      // values written to the store
    // The scene entered this frame (a constant name), or null.
    const char* sceneEntered = nullptr;
    // What was pressed for the next run when one ended (RunEndPresses'
    // name), or "".
    const char* runEndPress = "";
    // The run's time stood still at the frame's end: a panel or a
    // full-screen ad in front, where a slow frame is no hitch in the driving.
    bool frozen = false;

    bool any() const {
        return segmentsLaid || picturesPainted || texturesMade || textsRasterised || storeWrites || sceneEntered ||
               *runEndPress || frozen;
    }
};

class BenchmarkClock : public PhysicsObserver {
public:
    using Clock = std::chrono::steady_clock;

    BenchmarkClock() { slow_.reserve(kSlowFramesKept); }

    // The phases of one frame, in order; each call ends the phase before.
    void frameBegins() { mark(begin_ = Clock::now(), Phase::Other); }
    void logicBegins() { mark(Clock::now(), Phase::Other); }
    void logicEnds() { mark(Clock::now(), Phase::Components); }
    void drawingEnds() { mark(Clock::now(), Phase::Drawing); }
    void presentingEnds() { mark(Clock::now(), Phase::Presenting); }
    void frameEnds(const FrameWork& work = {});

    // PhysicsObserver: time inside Box2D is taken out of the components'.
    void enteredBox2D() override;
    void leftBox2D() override;

    uint64_t frames() const { return frames_; }
    // frames, wall_seconds, frames_per_second, median_ms, p95_ms, p99_ms,
    // max_ms, physics_share, components_share, drawing_share,
    // presenting_share, other_share (shares of all frame time, 0 to 1),
    // peak_rss_mb, run_end_presses (how often each press for the next run
    // was made), frames_over_3x_median, slow_frames_by_cause and slow_frames
    // (at most kSlowFramesListed, the slowest, in frame order).
    nlohmann::json figures() const;
    // One "name=value" line per figure (slow_frames only in the report).
    static void print(const nlohmann::json& figures, std::ostream& out);

    // The peak resident set size of this process so far, in MiB.
    static double peakRssMb();

    static constexpr size_t kSlowFramesKept = 4096;
    static constexpr size_t kSlowFramesListed = 40;

private:
    enum class Phase { Components, Drawing, Presenting, Other, Count };
    struct SlowFrame {
        uint64_t frame = 0;
        double seconds = 0.0;
        double physics = 0.0;
        std::array<double, static_cast<size_t>(Phase::Count)> parts{};
        FrameWork work;
    };
    void keepIfSlow(const SlowFrame& f);
    // Of the kept frames, those over `over` seconds: `count` of them, their
    // causes counted ("by_cause") and the slowest listed ("list").
    nlohmann::json slowFrames(double over, uint64_t& count) const;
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
    std::vector<SlowFrame> slow_;  // reserved whole at the start
    std::map<std::string, uint64_t> presses_;
    double candidateSeconds_ = 0.0;  // 2 x the median so far
};

}  // namespace rl
