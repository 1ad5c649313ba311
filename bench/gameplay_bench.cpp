// A driving frame of the "Gameplay" scene against a bare Box2D step of the
// very same world, and the cost of loading the scene.
//
// Every driving benchmark plays the autopilot's run on a seed whose vehicle
// keeps moving (kDrivingSeed) and fails when it stops (DistanceWatch): timed
// frames of a stalled car would measure nothing. Counters: metres driven over
// the timed frames.
//
//   build/ridgeline-bench --benchmark_filter='Gameplay|Box2D'

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "box2d_clock.hpp"
#include "driving_run.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
#include "vehicle/my_car_controller.hpp"
#include "vehicle/player_state.hpp"

namespace {

using rl::bench::DistanceWatch;
using rl::bench::DrivingRun;
using rl::bench::kFrame;

// Frames of driving before the timing starts: past the first segment's
// trigger and the level popup.
constexpr int kWarmUpFrames = 180;
constexpr int kTimedFrames = 6000;  // 100 s of driving

bool watch(benchmark::State& state, DistanceWatch& w, DrivingRun& run) {
    if (w.keepsMoving(run.engine.time().gameSeconds(), run.x())) return true;
    state.SkipWithError(w.why().c_str());
    return false;
}

void BM_GameplayFrame(benchmark::State& state) {
    DrivingRun run(rl::bench::kDrivingSeed);
    run.start();
    for (int i = 0; i < kWarmUpFrames; ++i) run.frame();
    DistanceWatch w;
    for (auto _ : state) {
        run.frame();
        if (!watch(state, w, run)) return;
    }
    state.counters["metres"] = w.metres();
}
BENCHMARK(BM_GameplayFrame)->Iterations(kTimedFrames)->Repetitions(5)->ReportAggregatesOnly(true);

// The same run's world stepped straight through Box2D, with the drive the
// game applies (torque on both wheels while the front one is below the
// vehicle's limit). Once a second, outside the timing, the game plays a whole
// frame: the contacts Box2D collected reach the ground's triggers, which lay
// the next segment ahead as in play, so the bare world keeps its ground all
// the way (the same ground the game lays) and the autopilot keeps its pedals.
void BM_BareBox2DStepOfTheSameWorld(benchmark::State& state) {
    DrivingRun run(rl::bench::kDrivingSeed);
    run.start();
    for (int i = 0; i < kWarmUpFrames; ++i) run.frame();
    DistanceWatch w;
    int n = 0;
    for (auto _ : state) {
        b2World& world = run.engine.scene()->physics().native();
        rl::MyCarController* car = run.engine.scene()->find("MAIN")->get<rl::PlayerState>()->controller();
        b2Body* front = car->frontTyre->native();
        b2Body* back = car->backTyre->native();
        if (front->GetLinearVelocity().x < car->maxVelocity) {
            const float torque = -car->speed * static_cast<float>(kFrame);
            front->ApplyTorque(torque, true);
            back->ApplyTorque(torque, true);
        }
        world.Step(rl::PhysicsWorld::kStep, rl::PhysicsWorld::kVelocityIterations,
                   rl::PhysicsWorld::kPositionIterations);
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
    DrivingRun run(rl::bench::kDrivingSeed);
    run.start();
    for (int i = 0; i < kWarmUpFrames; ++i) run.frame();
    DistanceWatch w;
    int n = 0;
    for (auto _ : state) {
        rl::MyCarController* car = run.engine.scene()->find("MAIN")->get<rl::PlayerState>()->controller();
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
        auto run = std::make_unique<DrivingRun>(1, false);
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
        auto run = std::make_unique<DrivingRun>(1, false);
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
    DrivingRun run(rl::bench::kDrivingSeed);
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

}  // namespace
