// What the vehicles' looks cost. Their pictures are drawn once per size (the
// first time a vehicle is shown at a window size); after that a run frame
// only turns the body and wheel pictures and redraws the struts' few flat
// shapes. Measured with the software renderer at 1280x720, on a real
// "Gameplay" scene, against the same frame with the vehicle hidden.
//
//   build/ridgeline-bench --benchmark_filter=Vehicle

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "ads/house_ads.hpp"
#include "catalogue/vehicles.hpp"
#include "content/art/sprite_art.hpp"
#include "content/art/vehicles.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"

namespace rl {
namespace {

constexpr float kRunPixelsPerMetre = 52.0f;  // the run's camera at 1280x720

const VehicleDef& vehicleAt(const benchmark::State& state) { return kVehicles[static_cast<size_t>(state.range(0))]; }

// The three pictures of one vehicle at the sizes a 1280x720 window shows
// them: the body and a wheel in the run, the side view in the carousel.
void BM_VehiclePicturesFirstDrawn(benchmark::State& state) {
    const VehicleDef& v = vehicleAt(state);
    SpriteLibrary library;
    registerGameSprites(library);
    const Vec2 body = art::bodyBox(v).size() * kRunPixelsPerMetre;
    const int wheel = static_cast<int>(art::wheelSize(v) * kRunPixelsPerMetre);
    for (auto _ : state) {
        library.clearCache();
        benchmark::DoNotOptimize(
            library.get(std::string(v.look.bodyPicture), static_cast<int>(body.x), static_cast<int>(body.y)));
        benchmark::DoNotOptimize(library.get(std::string(v.look.wheelPicture), wheel, wheel));
        benchmark::DoNotOptimize(library.get(std::string(v.look.picture), 400, 225));
    }
    state.SetLabel(std::string(v.id));
}
BENCHMARK(BM_VehiclePicturesFirstDrawn)
    ->DenseRange(0, kVehicleCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

struct Run {
    Log log{false};
    PrefsStore prefs;
    SilentAudio audio;
    Engine engine{prefs, log, audio, 7};
    HouseAdService ads{engine};
    GameAssets assets;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SpriteLibrary sprites;

    explicit Run(const VehicleDef& v) {
        prefs.SetString(key::vehicle, std::string(v.id));
        prefs.SetInt(IntKey{v.id}, 1);
        engine.setAds(ads);
        registerGameSprites(sprites);
        registerGameScenes(engine, assets);
        engine.loadScene(kGameplayScene);
        for (int i = 0; i < 90; ++i) engine.frame(1.0 / 60.0);  // settled, the level popup gone
    }
    ~Run() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// A frame of the run drawn with the vehicle (range 1) or without it (0).
void BM_VehicleInARunFrame(benchmark::State& state) {
    const VehicleDef& v = vehicleAt(state);
    Run run(v);
    if (state.range(1) == 0) run.engine.scene()->find(std::string(v.id))->setActive(false);
    Renderer r(run.renderer, run.log, run.sprites);
    r.draw(*run.engine.scene());  // the pictures are made here, once
    for (auto _ : state) {
        r.draw(*run.engine.scene());
        SDL_RenderPresent(run.renderer);
    }
    state.SetLabel(std::string(v.id) + (state.range(1) ? ", shown" : ", hidden"));
}
BENCHMARK(BM_VehicleInARunFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace rl
