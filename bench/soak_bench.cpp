// Runs that always end: N seeded autopilot runs per vehicle, each played until
// it is over (the death panel is up, after a crash or an empty tank) or until
// 30 minutes of game time have gone by. The run's one rescue is taken as a
// player would: YES on the offer, the ad watched to the end, CONTINUE after a
// revive, each pressed through the screen. Reports how many runs ended, how
// long the median one took and how they ended.
//
//   build/ridgeline-bench --benchmark_filter=Soak
//
// RIDGELINE_SOAK_RUNS sets N (default 20).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ads/house_ads.hpp"
#include "app/autopilot.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_router.hpp"
#include "progress/store_keys.hpp"
#include "run/fuel_management.hpp"
#include "run/panel_text.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int64_t kLimitMicros = 30LL * 60 * 1000000;  // 30 minutes of game time

int soakRuns() {
    const char* n = std::getenv("RIDGELINE_SOAK_RUNS");
    const int runs = n != nullptr ? std::atoi(n) : 20;
    return runs > 0 ? runs : 20;
}

// A press at the centre of the showing button with that press handler, as a
// finger gives it: the UI router's hit test decides what it reaches.
void tap(rl::Engine& engine, const char* handler) {
    for (rl::UiButton* b : engine.scene()->getAll<rl::UiButton>()) {
        if (!b->object().showing() || b->onPress.name() != handler) continue;
        rl::Vec2 centre, half;
        rl::UiRouter::bounds(*b, centre, half);
        engine.input().pointer({rl::PointerEvent::Kind::Down, 0, centre});
        engine.input().pointer({rl::PointerEvent::Kind::Up, 0, centre});
        return;
    }
}

struct Outcome {
    bool ended = false;
    bool crash = false;  // else the tank ran dry
    double gameSeconds = 0.0;
};

Outcome soakRun(rl::IntKey vehicle, uint64_t seed) {
    rl::Log log(false);
    rl::PrefsStore prefs;  // a fresh store: first-run defaults, this vehicle owned
    prefs.SetString(rl::key::vehicle, vehicle.name);
    prefs.SetInt(vehicle, 1);
    rl::SilentAudio audio;
    rl::GameAssets assets;
    rl::Engine engine(prefs, log, audio, seed);
    rl::HouseAdService ads(engine);
    engine.setAds(ads);
    rl::registerGameScenes(engine, assets);
    engine.loadScene(rl::kGameplayScene);
    rl::Autopilot pilot;
    engine.setInputStep([&] { pilot.drive(engine); });

    Outcome o;
    while (engine.time().gameMicros() < kLimitMicros) {
        engine.frame(kFrame);
        if (ads.showing() != nullptr) {
            ads.watchToEnd();
            continue;
        }
        if (engine.time().timeScale() != 0.0f) continue;
        const rl::FuelManagement* fuel = engine.scene()->find("MAIN")->get<rl::FuelManagement>();
        if (fuel->watchAdPanel->showing()) {
            tap(engine, "OnWatchYes");
        } else if (fuel->revive->showing()) {
            tap(engine, "OnContinueClick");
        } else if (fuel->deathPanel->showing()) {
            o.ended = true;
            o.crash = rl::panelText(fuel->deathPanel, 0)->text == "DEATH\n";
            break;
        }
    }
    o.gameSeconds = engine.time().gameSeconds();
    return o;
}

void BM_SoakRunsEndWithin30GameMinutes(benchmark::State& state) {
    const rl::IntKey vehicle = rl::kVehicleFlags[static_cast<size_t>(state.range(0))];
    const int runs = soakRuns();
    int ended = 0, crashes = 0;
    std::vector<double> seconds;
    for (auto _ : state) {
        ended = crashes = 0;
        seconds.clear();
        for (int i = 0; i < runs; ++i) {
            const Outcome o = soakRun(vehicle, 1000 + static_cast<uint64_t>(i));
            ended += o.ended;
            crashes += o.ended && o.crash;
            seconds.push_back(o.gameSeconds);
        }
    }
    std::sort(seconds.begin(), seconds.end());
    state.SetLabel(std::string(vehicle.name) + ": " + std::to_string(ended) + " of " + std::to_string(runs) +
                   " runs ended");
    state.counters["runs"] = runs;
    state.counters["ended"] = ended;
    state.counters["crashes"] = crashes;
    state.counters["dry"] = ended - crashes;
    state.counters["median_game_s"] = seconds.empty() ? 0.0 : seconds[seconds.size() / 2];
    state.counters["longest_game_s"] = seconds.empty() ? 0.0 : seconds.back();
}
BENCHMARK(BM_SoakRunsEndWithin30GameMinutes)
    ->DenseRange(0, static_cast<int>(rl::kVehicleFlags.size()) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
