// What the stages' far scenery costs to draw: a rendered "Gameplay" frame on
// each stage with the software renderer at 1280x720, mid-run, and how many
// draw calls and triangles the backdrop's parallax layers hand the renderer.
//
//   build/ridgeline-bench --benchmark_filter=StageBackdrop

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "app/pedals.hpp"
#include "catalogue/stages.hpp"
#include "content/art/sprite_art.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/polygon_shape.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"

namespace {

// Plays a stage for a few seconds, counts the backdrop's polygons in the draw list, then times the
// drawing of that one standing frame. The engine is not stepped in the timed loop, so the counts
// and the timings belong to the same moment of the run. Everything but the sprite library is set
// up afresh on each call of the benchmark function.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kThumb = 1 << 22;

rl::SpriteLibrary& sprites() {
    static rl::SpriteLibrary library;
    // A static initialiser runs once, so the sprites are registered on the first call only,
    // however often the benchmark repeats.
    static const bool filled = (rl::registerGameSprites(library), true);
    (void)filled;
    return library;
}

bool underBackdrop(const rl::SceneObject* o) {
    // The walk starts at the object itself, so the backdrop's own root counts too.
    for (; o != nullptr; o = o->parent())
        if (o->name() == "Backdrop") return true;
    return false;
}

void BM_StageBackdropFrame(benchmark::State& state) {
    const rl::StageDef& stage = rl::kStages[static_cast<size_t>(state.range(0))];
    state.SetLabel(std::string(stage.id));
    rl::Log log{false};
    rl::PrefsStore prefs;
    rl::SilentAudio audio;
    rl::GameAssets assets;
    rl::Engine engine{prefs, log, audio, 1};
    prefs.SetString(rl::key::stage, std::string(stage.id));
    engine.registerScene("Gameplay", [&assets](rl::Scene& s) { rl::buildGameplayScene(s, assets); });
    engine.loadScene("Gameplay");
    engine.frame(kFrame);
    // Nothing here lifts the pedal again, so it stays pressed for the 240 frames below, 4 seconds
    // of game time. Leaving at this point leaks nothing, as the surface is not made yet.
    if (!rl::pressPedal(engine, rl::kAcceleratorPedal, kThumb).reachable)
        return state.SkipWithError("the accelerator cannot be pressed");
    for (int i = 0; i < 240; ++i) engine.frame(kFrame);

    int draws = 0;
    size_t triangles = 0;
    for (const rl::DrawItem& it : rl::buildDrawList(*engine.scene()).world) {
        // The kind is tested before the unchecked cast below, which holds for polygon items only.
        if (it.kind != rl::DrawItem::Kind::Polygon || !underBackdrop(&it.component->object())) continue;
        const auto* p = static_cast<const rl::PolygonShape*>(it.component);
        if (p->triangles().empty()) continue;
        ++draws;
        // Three entries make one triangle: a list of 12 adds 4.
        triangles += p->triangles().size() / 3;
    }

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the Renderer's life before the SDL renderer it draws with is
        // destroyed.
        rl::Renderer r(sdl, log, sprites());
        r.draw(*engine.scene());  // makes the pictures
        for (auto _ : state) {
            r.draw(*engine.scene());
            SDL_RenderPresent(sdl);
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    state.counters["backdrop_draws"] = draws;
    state.counters["backdrop_triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_StageBackdropFrame)
    ->DenseRange(0, rl::kStageCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
