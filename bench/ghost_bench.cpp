// What racing the ghost of the best run costs a headless frame: the same
// autopilot run of the jeep on the hills, played alone and then with the
// ghost of a kept best run driven beside it (its own world, one frame of it
// for each of the player's, driven ahead on a thread of its own), in the same
// repetition. The budget: a frame with the ghost costs at most 40 % more
// than one without. Beside it, the CPU time the process spends either way
// (the ghost's thread counted in), and what the ghost world's own Box2D step
// takes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "ads/house_ads.hpp"
#include "app/autopilot.hpp"
#include "app/game.hpp"
#include "app/ghost_race.hpp"
#include "box2d_clock.hpp"
#include "content/sound/sound_bank.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics_observer.hpp"
#include "platform/store/prefs_store.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 1800;  // half a minute of driving
constexpr uint64_t kSeed = 4;

// A data folder whose best run of the jeep on the hills is the autopilot's
// run of a minute, kept by the game itself.
struct KeptRunFolder {
    std::filesystem::path dir;
    bool ok = false;
    KeptRunFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ridgeline-ghost-bench-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        rl::Options o;
        o.headless = true;
        o.scene = rl::kGameplayScene;
        o.autopilot = true;
        o.seed = kSeed;
        o.frames = 3600;
        o.dataDir = dir.string();
        std::ostringstream out, err;
        ok = rl::runGame(o, out, err) == rl::kExitOk;
    }
    ~KeptRunFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The CPU time of the whole process, every thread of it, in seconds.
double processSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Seconds of `kFrames` headless frames of the autopilot's run, with the ghost
// raced from `dataDir` or, with none, alone; `ghostSeconds` gets what the
// player's frames spent on the ghost (taking its next frame and placing it),
// `cpuSeconds` the process's CPU time over the frames, and `ghostBox2D` is
// told of the ghost world's Box2D steps.
double playRun(const std::filesystem::path* dataDir, double* ghostSeconds = nullptr, double* cpuSeconds = nullptr,
               rl::PhysicsObserver* ghostBox2D = nullptr) {
    rl::Log log{false};
    rl::PrefsStore prefs;
    rl::SilentAudio audio;
    rl::SoundBank sounds(false);
    rl::GameAssets assets;
    assets.sounds = &sounds;
    rl::Engine engine{prefs, log, audio, kSeed};
    rl::HouseAdService ads(engine);
    engine.setAds(ads);
    rl::registerGameScenes(engine, assets);
    std::optional<rl::GhostRace> race;
    if (dataDir) {
        race.emplace(*dataDir, engine);
        race->setPhysicsObserver(ghostBox2D);
        engine.setSceneListener(&*race);
    }
    engine.loadScene(rl::kGameplayScene);
    rl::Autopilot pilot;
    engine.setInputStep([&] { pilot.drive(engine); });
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double cpuStart = processSeconds();
    Clock::duration ghost{};
    for (int i = 0; i < kFrames; ++i) {
        engine.frame(kFrame);
        if (!race) continue;
        const auto before = Clock::now();
        race->frameDone();
        ghost += Clock::now() - before;
    }
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    if (cpuSeconds) *cpuSeconds += processSeconds() - cpuStart;
    if (ghostSeconds) *ghostSeconds += std::chrono::duration<double>(ghost).count();
    engine.setSceneListener(nullptr);
    return s;
}

void BM_GhostCostPerHeadlessFrame(benchmark::State& state) {
    static KeptRunFolder folder;
    if (!folder.ok) return state.SkipWithError("the best run could not be kept");
    double alone = 0.0, raced = 0.0, ghost = 0.0, aloneCpu = 0.0, racedCpu = 0.0;
    rl::bench::Box2DClock box2D;
    for (auto _ : state) {
        alone += playRun(nullptr, nullptr, &aloneCpu);
        raced += playRun(&folder.dir, &ghost, &racedCpu);
        // Once more with the ghost's Box2D steps clocked, apart from the
        // timed runs, which read no clock inside a step.
        state.PauseTiming();
        playRun(&folder.dir, nullptr, nullptr, &box2D);
        state.ResumeTiming();
    }
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["alone_us"] = alone / frames * 1e6;
    state.counters["with_ghost_us"] = raced / frames * 1e6;
    state.counters["ghost_us"] = ghost / frames * 1e6;
    state.counters["ratio"] = raced / alone;
    state.counters["cpu_ratio"] = racedCpu / aloneCpu;
    // What the ghost's world cannot do without: its Box2D step, and the CPU
    // ratio a ghost that cost nothing else would give.
    state.counters["ghost_box2d_us"] = box2D.seconds / frames * 1e6;
    state.counters["box2d_floor"] = (alone + box2D.seconds) / alone;
}
BENCHMARK(BM_GhostCostPerHeadlessFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
