// A driving frame of the "Gameplay" scene against a bare Box2D step of the
// very same world (at the same places of the same run, too), the frame of
// only what the run needs, and the cost of loading the scene.
//
// Every driving benchmark plays the autopilot's run on a seed whose vehicle
// keeps moving (kDrivingSeed) and fails when it stops (DistanceWatch): timed
// frames of a stalled car would measure nothing. Counters: metres driven over
// the timed frames.
//
//   build/ridgeline-bench --benchmark_filter='Gameplay|Box2D'

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/unseen_frames.hpp"
#include "box2d_clock.hpp"
#include "driving_run.hpp"
#include "effects/booster_flame.hpp"
#include "effects/camera_rig.hpp"
#include "effects/coin_flight.hpp"
#include "effects/engine_sound.hpp"
#include "effects/ground_dust.hpp"
#include "effects/landing_thud.hpp"
#include "effects/scrape_sparks.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/parallax_layer.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas.hpp"
#include "progress/save_notice.hpp"
#include "run/run_summary.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
#include "vehicle/follow_object.hpp"
#include "vehicle/my_car_controller.hpp"
#include "vehicle/needle.hpp"
#include "vehicle/player_state.hpp"
#include "vehicle/speed.hpp"

namespace {

using rl::bench::DistanceWatch;
using rl::bench::DrivingRun;
using rl::bench::kFrame;
using rl::bench::World;

// Frames of driving before the timing starts: past the first segment's
// trigger and the level popup.
constexpr int kWarmUpFrames = 180;
constexpr int kTimedFrames = 6000;  // 100 s of driving

bool watch(benchmark::State& state, DistanceWatch& w, DrivingRun& run) {
    if (w.keepsMoving(run.engine.time().gameSeconds(), run.x())) return true;
    state.SkipWithError(w.why().c_str());
    return false;
}

// A frame as `--headless` plays it (with no screenshot to take, the world is
// built without what only shows in it), and the same frame of the world a
// window draws, with its far scenery, dust, sparks and flame.
void gameplayFrames(benchmark::State& state, World world) {
    DrivingRun run(rl::bench::kDrivingSeed, world);
    run.start();
    for (int i = 0; i < kWarmUpFrames; ++i) run.frame();
    DistanceWatch w;
    for (auto _ : state) {
        run.frame();
        if (!watch(state, w, run)) return;
    }
    state.counters["metres"] = w.metres();
}
void BM_GameplayFrame(benchmark::State& state) { gameplayFrames(state, World::Headless); }
BENCHMARK(BM_GameplayFrame)->Iterations(kTimedFrames)->Repetitions(5)->ReportAggregatesOnly(true);
void BM_GameplayFrameOfTheDrawnWorld(benchmark::State& state) { gameplayFrames(state, World::Drawn); }
BENCHMARK(BM_GameplayFrameOfTheDrawnWorld)->Iterations(kTimedFrames)->Repetitions(5)->ReportAggregatesOnly(true);

rl::MyCarController* controllerOf(DrivingRun& run) {
    return run.engine.scene()->find("MAIN")->get<rl::PlayerState>()->controller();
}

// One step of the run's world straight through Box2D, with the drive the
// game applies: torque on both wheels while the front one is below the
// vehicle's limit.
void stepBare(b2World& world, const rl::MyCarController& car) {
    b2Body* front = car.frontTyre->native();
    b2Body* back = car.backTyre->native();
    if (front->GetLinearVelocity().x < car.maxVelocity) {
        const float torque = -car.speed * static_cast<float>(kFrame);
        front->ApplyTorque(torque, true);
        back->ApplyTorque(torque, true);
    }
    world.Step(rl::PhysicsWorld::kStep, rl::PhysicsWorld::kVelocityIterations, rl::PhysicsWorld::kPositionIterations);
}

// The same run's world stepped straight through Box2D, with the drive the
// game applies (torque on both wheels while the front one is below the
// vehicle's limit). Once a second, outside the timing, the game plays a whole
// frame: the contacts Box2D collected reach the ground's triggers, which lay
// the next segment ahead as in play, so the bare world keeps its ground all
// the way (the same ground the game lays) and the autopilot keeps its pedals.
void BM_BareBox2DStepOfTheSameWorld(benchmark::State& state) {
    DrivingRun run(rl::bench::kDrivingSeed, World::Headless);
    run.start();
    for (int i = 0; i < kWarmUpFrames; ++i) run.frame();
    DistanceWatch w;
    int n = 0;
    for (auto _ : state) {
        stepBare(run.engine.scene()->physics().native(), *controllerOf(run));
        if (++n % 60 == 0) {
            state.PauseTiming();
            run.frame();
            const bool moving = watch(state, w, run);
            state.ResumeTiming();
            if (!moving) return;
        }
    }
    state.counters["metres"] = w.metres();
}
BENCHMARK(BM_BareBox2DStepOfTheSameWorld)->Iterations(kTimedFrames)->Repetitions(5)->ReportAggregatesOnly(true);

// Only the physics layer's step of the game's world (Box2D, pose write-back,
// contact delivery), to see where a frame's time goes; the drive as above,
// through the layer, and once a second a whole game frame outside the timing.
void BM_GameplayPhysicsStepOnly(benchmark::State& state) {
    DrivingRun run(rl::bench::kDrivingSeed, World::Headless);
    run.start();
    for (int i = 0; i < kWarmUpFrames; ++i) run.frame();
    DistanceWatch w;
    int n = 0;
    for (auto _ : state) {
        rl::MyCarController* car = controllerOf(run);
        if (car->frontTyre->native()->GetLinearVelocity().x < car->maxVelocity) {
            const float torque = -car->speed * static_cast<float>(kFrame);
            car->frontTyre->applyTorque(torque);
            car->backTyre->applyTorque(torque);
        }
        run.engine.scene()->physics().step(rl::PhysicsWorld::kStep);
        if (++n % 60 == 0) {
            state.PauseTiming();
            run.frame();
            const bool moving = watch(state, w, run);
            state.ResumeTiming();
            if (!moving) return;
        }
    }
    state.counters["metres"] = w.metres();
}
BENCHMARK(BM_GameplayPhysicsStepOnly)->Iterations(kTimedFrames)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadGameplayScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<DrivingRun>(1, World::Headless, false);
        state.ResumeTiming();
        run->start();
        benchmark::DoNotOptimize(run->engine.scene());
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGameplayScene)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadGameplaySceneAndFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<DrivingRun>(1, World::Headless, false);
        state.ResumeTiming();
        run->start();
        run->engine.frame(kFrame);  // bodies, fixtures and joints enter the world here
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGameplaySceneAndFirstFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The autopilot drives one long run over the endless ground (segments laid
// and removed, pickups collected, as in play). Each frame's wall time is set
// against the time Box2D's own step took inside it, in the same run: the
// headless frame's budget is 1.2 times that step.
void BM_AutopilotFrameAgainstItsBox2DStep(benchmark::State& state) {
    rl::bench::Box2DClock box2D;  // outlives the engine that tells it
    DrivingRun run(rl::bench::kDrivingSeed, World::Headless);
    run.start();
    for (int i = 0; i < kWarmUpFrames; ++i) run.frame();
    run.engine.setPhysicsObserver(&box2D);
    DistanceWatch w;
    double frameSeconds = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.frame();
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
        if (!watch(state, w, run)) break;
    }
    run.engine.setPhysicsObserver(nullptr);
    state.counters["frame_us"] = frameSeconds / static_cast<double>(frames) * 1e6;
    state.counters["box2d_us"] = box2D.seconds / static_cast<double>(frames) * 1e6;
    state.counters["ratio"] = box2D.seconds > 0 ? frameSeconds / box2D.seconds : 0.0;
    state.counters["metres"] = w.metres();
    state.counters["replays"] = run.replays;
}
BENCHMARK(BM_AutopilotFrameAgainstItsBox2DStep)->Iterations(kTimedFrames)->Repetitions(5)->ReportAggregatesOnly(true);

// The bare step of the very world the game is playing, at the same places
// of the same run (BM_BareBox2DStepOfTheSameWorld's car, driven by torque
// alone, falls behind the autopilot's and meets the ground at a third of its
// speed). Every second of the autopilot's run, played untimed, the process
// forks: the copy first makes every page of its memory its own (so no step
// pays for copying one), then steps that world straight through Box2D with
// the drive of the bare benchmark, kBareSteps steps, and reports the time of
// all but the first kBareStepsSkipped (the steady state of a world stepped
// and nothing else); the parent waits and plays on. One iteration is one such
// copy, its time that of one bare step: set it against the Box2D step inside
// the game's frames of the same run (BM_AutopilotFrameAgainstItsBox2DStep).
constexpr int kBareSteps = 32;
constexpr int kBareStepsSkipped = 2;
constexpr int kBareSamples = kTimedFrames / 60;

// Writes to every page the process may write, each its own from then on.
void ownEveryPage() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        std::istringstream in(line);
        std::string range, perms;
        in >> range >> perms;
        if (perms.size() < 4 || perms[0] != 'r' || perms[1] != 'w' || perms[3] != 'p') continue;
        const size_t dash = range.find('-');
        const uintptr_t from = std::stoull(range.substr(0, dash), nullptr, 16);
        const uintptr_t to = std::stoull(range.substr(dash + 1), nullptr, 16);
        for (uintptr_t a = from; a < to; a += 4096) {
            volatile char* c = reinterpret_cast<volatile char*>(a);
            *c = *c;
        }
    }
}

// In the copy: the seconds of one bare step, on average, after the skipped ones.
double bareStepOf(DrivingRun& run) {
    ownEveryPage();
    b2World& world = run.engine.scene()->physics().native();
    const rl::MyCarController& car = *controllerOf(run);
    double seconds = 0.0;
    for (int i = 0; i < kBareSteps; ++i) {
        const auto start = std::chrono::steady_clock::now();
        stepBare(world, car);
        if (i >= kBareStepsSkipped)
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return seconds / (kBareSteps - kBareStepsSkipped);
}

// Forks, has the copy step the world bare, and returns its step's seconds
// (negative when the copy failed).
double bareStepOfACopy(DrivingRun& run) {
    int fds[2];
    if (pipe(fds) != 0) return -1.0;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1.0;
    }
    if (child == 0) {
        close(fds[0]);
        const double seconds = bareStepOf(run);
        const ssize_t wrote = write(fds[1], &seconds, sizeof seconds);
        _exit(wrote == sizeof seconds ? 0 : 1);
    }
    close(fds[1]);
    double seconds = -1.0;
    if (read(fds[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1.0;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

void BM_BareBox2DStepAtTheGamesPlaces(benchmark::State& state) {
    DrivingRun run(rl::bench::kDrivingSeed, World::Headless);
    run.start();
    for (int i = 0; i < kWarmUpFrames; ++i) run.frame();
    DistanceWatch w;
    for (auto _ : state) {
        const double bare = bareStepOfACopy(run);
        if (bare <= 0.0) {
            state.SkipWithError("the copy that steps the world bare failed");
            return;
        }
        state.SetIterationTime(bare);
        for (int i = 0; i < 60; ++i) {
            run.frame();
            if (!watch(state, w, run)) return;
        }
    }
    state.counters["metres"] = w.metres();
}
BENCHMARK(BM_BareBox2DStepAtTheGamesPlaces)
    ->Iterations(kBareSamples)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A headless frame of the same run with the frames of what only shows left
// out (Engine::setFrameFilter): the far scenery, the camera's rig and its
// follow, the dust, sparks, flame, thud and engine sound, the coins' flight,
// the particles, the speed, the needle, the stop panels' figures and the
// animations of things in the world. What is left is what the run itself
// needs every frame: the drive, fuel, pickups, distance, level goals, the
// stranding and crash checks, the ground laid ahead, the physics layer and
// its listener, the presses and the screens they meet. Not a way to play (a
// screenshot at the end would differ): the floor of a frame beside its Box2D
// step. The benchmark fails unless the vehicle ends where the whole game's
// does after as many frames, so nothing left out changed the run.
template <class T>
bool is(const rl::Component& c) {
    return c.isKind(&rl::kKindKey<T>);
}

bool runsFramesTheRunNeeds(const rl::Component& c) {
    using namespace rl;
    if (is<ParallaxLayer>(c) || is<CameraRig>(c) || is<GroundDust>(c) || is<ScrapeSparks>(c) || is<BoosterFlame>(c) ||
        is<LandingThud>(c) || is<EngineSound>(c) || is<CoinFlight>(c) || is<ParticleEmitter>(c) || is<speed>(c) ||
        is<Needle>(c) || is<RunSummary>(c) || is<SaveNotice>(c))
        return false;
    if (is<followObject>(c)) return c.object().get<Camera>() == nullptr;
    return !animatesOnlyTheWorld(c);
}

void BM_GameplayFrameOfWhatTheRunNeeds(benchmark::State& state) {
    float whole = 0.0f;  // where the whole game's vehicle is after the same frames
    {
        DrivingRun reference(rl::bench::kDrivingSeed, World::Headless);
        reference.start();
        for (int i = 0; i < kWarmUpFrames + kTimedFrames; ++i) reference.frame();
        whole = reference.x();
    }
    rl::bench::Box2DClock box2D;  // outlives the engine that tells it
    DrivingRun run(rl::bench::kDrivingSeed, World::Headless);
    run.engine.setFrameFilter(runsFramesTheRunNeeds);
    run.start();
    for (int i = 0; i < kWarmUpFrames; ++i) run.frame();
    run.engine.setPhysicsObserver(&box2D);
    DistanceWatch w;
    for (auto _ : state) {
        run.frame();
        if (!watch(state, w, run)) return;
    }
    run.engine.setPhysicsObserver(nullptr);
    if (run.x() != whole) {
        state.SkipWithError("leaving out what only shows changed the run");
        return;
    }
    state.counters["box2d_us"] = box2D.seconds / static_cast<double>(state.iterations()) * 1e6;
    state.counters["metres"] = w.metres();
}
BENCHMARK(BM_GameplayFrameOfWhatTheRunNeeds)->Iterations(kTimedFrames)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
