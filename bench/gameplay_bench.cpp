// A driving frame of the "Gameplay" scene against a bare Box2D step of the
// very same world, and the cost of loading the scene.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <memory>

#include "app/autopilot.hpp"
#include "app/pedals.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/physics_observer.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/store/prefs_store.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "vehicle/my_car_controller.hpp"
#include "vehicle/player_state.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Both worlds restart every ten seconds of driving, before the jeep of the
// bare world (where no trigger lays new ground) could drive off the two
// segments it starts with; the game's world has two segments alive too.
constexpr int kFramesPerRun = 480;
// The thumb that holds the accelerator, apart from the autopilot's.
constexpr int kThumb = 1 << 22;

struct Game {
    rl::Log log{false};
    rl::PrefsStore prefs;
    rl::SilentAudio audio;
    rl::GameAssets assets;
    rl::Engine engine{prefs, log, audio, 1};

    Game() {
        engine.registerScene("Gameplay", [this](rl::Scene& s) { rl::buildGameplayScene(s, assets); });
    }
    // Loads a fresh run, holds the accelerator down as a thumb does (through
    // the screen) and drives for two and a half seconds: past the first
    // segment's trigger, so that the second segment lies ahead. False when
    // the pedal could not be pressed.
    bool startDriving() {
        if (engine.scene())
            engine.loadScene("Gameplay"), engine.frame(kFrame);
        else
            engine.loadScene("Gameplay");
        engine.frame(kFrame);
        if (!rl::pressPedal(engine, rl::kAcceleratorPedal, kThumb).reachable) return false;
        for (int i = 0; i < 150; ++i) engine.frame(kFrame);
        return true;
    }
};

void BM_GameplayFrame(benchmark::State& state) {
    Game g;
    if (!g.startDriving()) return state.SkipWithError("the accelerator cannot be pressed");
    int n = 0;
    for (auto _ : state) {
        g.engine.frame(kFrame);
        if (++n == kFramesPerRun) {
            state.PauseTiming();
            if (!g.startDriving()) return state.SkipWithError("the accelerator cannot be pressed");
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameplayFrame)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareBox2DStepOfTheSameWorld(benchmark::State& state) {
    Game g;
    if (!g.startDriving()) return state.SkipWithError("the accelerator cannot be pressed");
    b2World* world = nullptr;
    b2Body *front = nullptr, *back = nullptr;
    float torque = 0, limit = 0;
    auto bind = [&] {
        world = &g.engine.scene()->physics().native();
        rl::MyCarController* car = g.engine.scene()->find("MAIN")->get<rl::PlayerState>()->controller();
        front = car->frontTyre->native();
        back = car->backTyre->native();
        torque = -car->speed / 60.0f;
        limit = car->maxVelocity;
    };
    bind();
    int n = 0;
    for (auto _ : state) {
        // The same drive as the game applies, straight into Box2D: torque on
        // both wheels while the front one is below the vehicle's limit.
        if (front->GetLinearVelocity().x < limit) {
            front->ApplyTorque(torque, true);
            back->ApplyTorque(torque, true);
        }
        world->Step(rl::PhysicsWorld::kStep, rl::PhysicsWorld::kVelocityIterations,
                    rl::PhysicsWorld::kPositionIterations);
        if (++n == kFramesPerRun) {
            state.PauseTiming();
            if (!g.startDriving()) return state.SkipWithError("the accelerator cannot be pressed");
            bind();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_BareBox2DStepOfTheSameWorld)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadGameplayScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>();
        state.ResumeTiming();
        g->engine.loadScene("Gameplay");
        benchmark::DoNotOptimize(g->engine.scene());
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGameplayScene)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadGameplaySceneAndFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<Game>();
        state.ResumeTiming();
        g->engine.loadScene("Gameplay");
        g->engine.frame(kFrame);  // bodies, fixtures and joints enter the world here
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGameplaySceneAndFirstFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// Only the physics layer's step of the game's world (Box2D, pose write-back,
// contact delivery), to see where a frame's time goes.
void BM_GameplayPhysicsStepOnly(benchmark::State& state) {
    Game g;
    if (!g.startDriving()) return state.SkipWithError("the accelerator cannot be pressed");
    int n = 0;
    for (auto _ : state) {
        g.engine.scene()->physics().step(rl::PhysicsWorld::kStep);
        if (++n == kFramesPerRun) {
            state.PauseTiming();
            if (!g.startDriving()) return state.SkipWithError("the accelerator cannot be pressed");
            n = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameplayPhysicsStepOnly)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// Wall time inside Box2D's own steps, over every world of the run (a replay
// makes a new one); the contact listener that Box2D calls inside a step is
// ours and counts as the game's.
struct Box2DClock final : rl::PhysicsObserver {
    double seconds = 0.0;
    std::chrono::steady_clock::time_point since;
    void enteredBox2D() override { since = std::chrono::steady_clock::now(); }
    void leftBox2D() override {
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    }
};

// The autopilot drives one long run over the endless ground (segments laid
// and removed, pickups collected, as in play). Each frame's wall time is set
// against the time Box2D's own step took inside it, in the same run.
void BM_AutopilotFrameAgainstItsBox2DStep(benchmark::State& state) {
    Box2DClock box2D;  // outlives the engine that tells it
    Game g;
    rl::Autopilot driver;
    g.engine.setInputStep([&] { driver.drive(g.engine); });
    g.engine.loadScene("Gameplay");
    for (int i = 0; i < 120; ++i) g.engine.frame(kFrame);
    g.engine.setPhysicsObserver(&box2D);
    double frameSeconds = 0.0;
    int64_t frames = 0, replays = 0;
    const rl::Scene* scene = g.engine.scene();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        g.engine.frame(kFrame);
        frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
        if (g.engine.scene() != scene) ++replays, scene = g.engine.scene();
    }
    g.engine.setPhysicsObserver(nullptr);
    state.counters["frame_us"] = frameSeconds / static_cast<double>(frames) * 1e6;
    state.counters["box2d_us"] = box2D.seconds / static_cast<double>(frames) * 1e6;
    state.counters["ratio"] = box2D.seconds > 0 ? frameSeconds / box2D.seconds : 0.0;
    state.counters["x_m"] = g.engine.scene()->findWithTag("Player")->position().x;
    state.counters["replays"] = static_cast<double>(replays);
}
BENCHMARK(BM_AutopilotFrameAgainstItsBox2DStep)->Iterations(6000)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
