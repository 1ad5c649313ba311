/*
 * Wires an engine to its own store, log, audio and ads, then plays it in fixed steps, answering
 * the run's end after each one. Scenes are registered on construction, but nothing is loaded until
 * start(). The distance watch is separate: callers feed it time and position after each frame.
 */
#include "driving_run.hpp"

#include <algorithm>
#include <cstdio>

#include "app/unseen_frames.hpp"
#include "platform/core/scene.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"

namespace rl::bench {

DrivingRun::DrivingRun(uint64_t seed, World world, bool autopilot) : engine(prefs, log, audio, seed), ads(engine) {
    if (world == World::Headless) {
        assets.unseen = true;
        engine.setFrameFilter(runsFramesUndrawn);
    }
    engine.setAds(ads);
    registerGameScenes(engine, assets);
    // The step captures this, so the run must stay at the address it was built at.
    if (autopilot) engine.setInputStep([this] { pilot.drive(engine); });
}

void DrivingRun::start() { engine.loadScene(kGameplayScene); }

void DrivingRun::frame() {
    engine.frame(kFrame);
    switch (endPresses.press(engine, [this] { return ads.watchToEnd(); })) {
        case RunEndPresses::Press::AdWatched:
            ++rescues;
            break;
        case RunEndPresses::Press::Replay:
            ++replays;
            break;
        default:
            break;
    }
}

float DrivingRun::x() const {
    const SceneObject* v = engine.scene() != nullptr ? engine.scene()->findWithTag("Player") : nullptr;
    return v != nullptr ? v->position().x : 0.0f;
}

bool DistanceWatch::keepsMoving(double t, float x) {
    // A replay dropping x from 300 to 5 adds nothing; progress then counts from 5.
    if (haveX_ && x > lastX_) metres_ += x - lastX_;
    lastX_ = x;
    haveX_ = true;
    // The tolerance absorbs rounding in summed frame times.
    if (t + 1e-9 < nextSample_) return true;
    nextSample_ = t + 1.0;
    samples_.push_back({t, metres_});
    while (samples_.size() > 1 && samples_[1].t <= t - kWindowSeconds) samples_.pop_front();
    const Sample& first = samples_.front();
    // No verdict until the samples span the window: first sampled at 3 s, first judged at 8 s.
    if (t - first.t + 1e-9 < kWindowSeconds) return true;
    if (metres_ - first.driven >= kMinMetres) return true;
    char text[160];
    std::snprintf(text, sizeof text,
                  "the vehicle stalled: %.1f m in the %.0f s before %.1f s of game time, at x %.1f m",
                  metres_ - first.driven, t - first.t, t, static_cast<double>(x));
    why_ = text;
    return false;
}

}  // namespace rl::bench
