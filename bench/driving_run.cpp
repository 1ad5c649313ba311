#include "driving_run.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/core/scene.hpp"
#include "platform/ui/ui_router.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"

namespace rl::bench {

namespace {

// The press of a finger at the centre of the showing button with that
// handler, when a press there reaches it. False when it does not.
bool tap(Engine& engine, const char* handler) {
    const UiTarget t = UiRouter::target(*engine.scene(), handler, UiRouter::Which::Press);
    if (!t.reachable) return false;
    engine.ui().dispatch(*engine.scene(), {PointerEvent::Kind::Down, 0, t.rect.centre()});
    engine.ui().dispatch(*engine.scene(), {PointerEvent::Kind::Up, 0, t.rect.centre()});
    return true;
}

}  // namespace

DrivingRun::DrivingRun(uint64_t seed, bool autopilot) : engine(prefs, log, audio, seed), ads(engine) {
    engine.setAds(ads);
    registerGameScenes(engine, assets);
    if (autopilot) engine.setInputStep([this] { pilot.drive(engine); });
}

void DrivingRun::start() { engine.loadScene(kGameplayScene); }

void DrivingRun::frame() {
    engine.frame(kFrame);
    if (ads.showing() != nullptr) {
        ads.watchToEnd();
        ++rescues;
        return;
    }
    if (engine.time().timeScale() != 0.0f) return;
    // Frozen: whichever of the run's panels is up takes the press.
    if (tap(engine, "OnWatchYes")) return;
    if (tap(engine, "OnContinueClick")) return;
    if (tap(engine, "OnReplay")) ++replays;
}

float DrivingRun::x() const {
    const SceneObject* v = engine.scene() != nullptr ? engine.scene()->findWithTag("Player") : nullptr;
    return v != nullptr ? v->position().x : 0.0f;
}

bool DistanceWatch::keepsMoving(double t, float x) {
    if (haveX_ && x > lastX_) metres_ += x - lastX_;
    lastX_ = x;
    haveX_ = true;
    if (t + 1e-9 < nextSample_) return true;
    nextSample_ = t + 1.0;
    samples_.push_back({t, metres_});
    while (samples_.size() > 1 && samples_[1].t <= t - kWindowSeconds) samples_.pop_front();
    const Sample& first = samples_.front();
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
