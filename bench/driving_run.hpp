#pragma once
// A run of the "Gameplay" scene for the benchmarks, driven by the autopilot
// the way a player drives: an in-memory store with first-run values, silent
// audio, the game's house ads, a fixed seed. When the run is frozen the
// player's choices are pressed through the screen (RunEndPresses: YES on the
// rescue offer, the ad watched to the end, CONTINUE after a revive, REPLAY on
// the death panel), so a long benchmark keeps driving.
//
// `DistanceWatch` keeps a benchmark honest: it samples the vehicle's x every
// second of game time and says when the vehicle went less than kMinMetres in
// the last kWindowSeconds, so a stalled car (parked nose-up, out of fuel,
// behind a panel) fails the benchmark instead of timing frames of nothing.

#include <cstdint>
#include <deque>
#include <string>

#include "ads/house_ads.hpp"
#include "app/autopilot.hpp"
#include "app/run_end_presses.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/store/prefs_store.hpp"
#include "scenes/game_assets.hpp"

namespace rl::bench {

inline constexpr double kFrame = 1.0 / 60.0;
// Seeds whose autopilot run keeps moving over the benchmarks' spans (checked
// by DistanceWatch in every benchmark that uses them).
inline constexpr uint64_t kDrivingSeed = 44;

// The world a run is built with: as `--headless` builds it when there is no
// screenshot to take (without what only shows in the world), or whole, as a
// window (or a screenshot) draws it.
enum class World { Headless, Drawn };

struct DrivingRun {
    DrivingRun(uint64_t seed, World world, bool autopilot = true);

    // Loads a fresh run.
    void start();
    // One frame of 1/60 s; presses the player's choices when the run is frozen.
    void frame();
    // The live vehicle's x in metres (0 without one).
    float x() const;
    // Runs ended (the death panel pressed away) and rescues taken so far.
    int replays = 0;
    int rescues = 0;

    Log log{false};
    PrefsStore prefs;
    SilentAudio audio;
    GameAssets assets;
    Engine engine;
    HouseAdService ads;
    Autopilot pilot;
    RunEndPresses endPresses;
};

class DistanceWatch {
public:
    static constexpr double kWindowSeconds = 5.0;
    static constexpr float kMinMetres = 10.0f;

    // Call every frame with the game time and the vehicle's x (a new run may
    // start nearer: only forward progress counts). True while it keeps moving.
    bool keepsMoving(double gameSeconds, float x);
    // What went wrong, for SkipWithError: where and when it stalled.
    const std::string& why() const { return why_; }
    // Metres driven over all samples.
    double metres() const { return metres_; }

private:
    struct Sample {
        double t;
        double driven;
    };
    std::deque<Sample> samples_;
    double nextSample_ = 0.0;
    double metres_ = 0.0;
    float lastX_ = 0.0f;
    bool haveX_ = false;
    std::string why_;
};

}  // namespace rl::bench
