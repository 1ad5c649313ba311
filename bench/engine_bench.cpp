// The cost of the engine itself: one frame of a scene whose components do
// nothing (goal: 200 objects with 3 idle components each in at most 5 us).

#include <benchmark/benchmark.h>

#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/prefs_store.hpp"

namespace {

struct Idle : rl::ComponentOf<Idle> {
    void onFrame() override {}
};

void BM_EmptyFrame200Objects(benchmark::State& state) {
    rl::Log log(false);
    rl::PrefsStore prefs;
    rl::SilentAudio audio;
    rl::Engine engine(prefs, log, audio, 1);
    engine.registerScene("Idle", [](rl::Scene& s) {
        for (int i = 0; i < 200; ++i) {
            // Some depth, as real scenes have: groups of ten under a parent.
            rl::SceneObject& o = (i % 10 == 0) ? s.addRoot("group") : s.roots().back()->addChild("item");
            for (int k = 0; k < 3; ++k) o.add<Idle>();
        }
    });
    engine.loadScene("Idle");
    engine.frame(1.0 / 60);
    for (auto _ : state) engine.frame(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame200Objects)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
