// Whole frames of the game's own scenes as the player sees them: a "Gameplay"
// run driven by the autopilot, and the main menu, drawn by our renderer at
// 1280x720. With the software renderer into a surface (headless screenshots,
// machines without a GPU), and in a real window when there is a display (under
// Xvfb the accelerated renderer is Mesa's llvmpipe, OpenGL on the CPU):
//
//   build/ridgeline-bench --benchmark_filter=Drawn
//   taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" build/ridgeline-bench --benchmark_filter=DrawnWindow
//
// With RIDGELINE_SDL_TURN set, the software painter leaves turned pictures to
// SDL, and with RIDGELINE_SDL_FILL its flat shapes, for comparing the two in
// one session.
//
// Only the drawing (and presenting, in a window) is timed; the game's frame
// runs outside the timing. Counters give the median and 95th percentile of a
// frame's drawing, and the metres driven over the timed frames; a run whose
// vehicle stops moving fails (see DistanceWatch).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/art/sprite_art.hpp"
#include "driving_run.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "platform/render/sdl/video.hpp"
#include "platform/render/sprite_library.hpp"
#include "shared/scene_names.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Surface {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Surface() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// Draws a frame of the scene and says how long it took, in seconds.
struct Painter {
    virtual ~Painter() = default;
    virtual double draw(rl::Scene& scene) = 0;
    // What the frame drew, when the painter can tell.
    virtual const rl::Renderer::FrameStats* stats() const { return nullptr; }
    // The renderer, when the painter owns one: what it keeps resident.
    virtual rl::Renderer* kept() { return nullptr; }
};

struct SoftwarePainter final : Painter {
    explicit SoftwarePainter(rl::Log& log, rl::SpriteLibrary& sprites) : renderer(target.renderer, log, sprites) {
        renderer.setSoftwareTarget(target.surface);
        if (std::getenv("RIDGELINE_SDL_FILL") != nullptr) renderer.setSpanFill(false);
        if (std::getenv("RIDGELINE_SDL_TURN") != nullptr) renderer.setTurnInOnePass(false);
    }
    double draw(rl::Scene& scene) override {
        const auto start = Clock::now();
        renderer.draw(scene);
        SDL_RenderPresent(target.renderer);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    const rl::Renderer::FrameStats* stats() const override { return &renderer.lastFrame(); }
    rl::Renderer* kept() override { return &renderer; }
    Surface target;
    rl::Renderer renderer;
};

struct WindowPainter final : Painter {
    std::unique_ptr<rl::Video> video;
    rl::Input ignored;
    double draw(rl::Scene& scene) override {
        video->pollEvents(ignored);
        const auto start = Clock::now();
        video->draw(scene);
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

void report(benchmark::State& state, std::vector<double>& seconds) {
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    auto at = [&](double q) { return seconds[std::min(seconds.size() - 1, static_cast<size_t>(q * seconds.size()))]; };
    state.counters["median_ms"] = at(0.5) * 1e3;
    state.counters["p95_ms"] = at(0.95) * 1e3;
    state.counters["max_ms"] = seconds.back() * 1e3;
}

// The scene named, driven by the autopilot when it is a run, drawn by
// `painter` each timed iteration.
void drawnFrames(benchmark::State& state, const char* scene, bool window) {
    rl::bench::DrivingRun run(rl::bench::kDrivingSeed, rl::bench::World::Drawn);
    rl::SpriteLibrary sprites;
    rl::registerGameSprites(sprites);
    std::unique_ptr<Painter> painter;
    if (window) {
        auto w = std::make_unique<WindowPainter>();
        rl::VideoOptions o;
        o.vsync = false;
        w->video = rl::Video::openWindow(o, run.log, sprites);
        if (!w->video) return state.SkipWithError("no display: run it under xvfb-run");
        painter = std::move(w);
    } else {
        painter = std::make_unique<SoftwarePainter>(run.log, sprites);
    }
    run.engine.loadScene(scene);
    const bool driving = std::string(scene) == rl::kGameplayScene;
    // Past the first segment's trigger and the level popup; every picture made.
    for (int i = 0; i < 180; ++i) {
        run.frame();
        painter->draw(*run.engine.scene());
    }
    rl::bench::DistanceWatch watch;
    std::vector<double> seconds;
    rl::Renderer::FrameStats sum;
    for (auto _ : state) {
        run.frame();
        if (driving && !watch.keepsMoving(run.engine.time().gameSeconds(), run.x()))
            return state.SkipWithError(watch.why().c_str());
        const double s = painter->draw(*run.engine.scene());
        state.SetIterationTime(s);
        seconds.push_back(s);
        if (const auto* f = painter->stats()) {
            sum.copies += f->copies;
            sum.blendedCopies += f->blendedCopies;
            sum.scaledCopies += f->scaledCopies;
            sum.turnedCopies += f->turnedCopies;
            sum.meshes += f->meshes;
            sum.triangles += f->triangles;
            sum.flatScreens += f->flatScreens;
            sum.screens += f->screens;
            sum.blendedScreens += f->blendedScreens;
        }
    }
    report(state, seconds);
    if (painter->stats() != nullptr && !seconds.empty()) {
        // A frame's drawing on average: copies, and the canvases of pixels they fill.
        const double n = static_cast<double>(seconds.size());
        state.counters["copies"] = sum.copies / n;
        state.counters["blended"] = sum.blendedCopies / n;
        state.counters["scaled"] = sum.scaledCopies / n;
        state.counters["turned"] = sum.turnedCopies / n;
        state.counters["meshes"] = sum.meshes / n;
        state.counters["triangles"] = sum.triangles / n;
        state.counters["flat_screens"] = sum.flatScreens / n;
        state.counters["screens"] = sum.screens / n;
        state.counters["blended_screens"] = sum.blendedScreens / n;
        // What stays resident after the run: textures, text pictures, pictures kept by the library.
        state.counters["texture_mb"] = painter->kept()->textureBytes() / 1048576.0;
        state.counters["turned_mb"] = painter->kept()->turnedBytes() / 1048576.0;
        state.counters["text_mb"] = painter->kept()->text().pictureBytes() / 1048576.0;
        state.counters["library_mb"] = sprites.cachedBytes() / 1048576.0;
    }
    if (driving) state.counters["metres"] = watch.metres();
}

void BM_DrawnSoftwareGameplay(benchmark::State& state) { drawnFrames(state, rl::kGameplayScene, false); }
void BM_DrawnSoftwareMainMenu(benchmark::State& state) { drawnFrames(state, rl::kMainMenuScene, false); }
void BM_DrawnWindowGameplay(benchmark::State& state) { drawnFrames(state, rl::kGameplayScene, true); }
void BM_DrawnWindowMainMenu(benchmark::State& state) { drawnFrames(state, rl::kMainMenuScene, true); }

BENCHMARK(BM_DrawnSoftwareGameplay)->UseManualTime()->Iterations(1800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnSoftwareMainMenu)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnWindowGameplay)->UseManualTime()->Iterations(1800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnWindowMainMenu)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
