// Memory over window resizes: the real main menu drawn by the software
// renderer into a window of SDL's offscreen driver, resized 1,000 times with
// two frames at each size (as dragging a window corner does). Goal: the
// resident size after 1,000 sizes within 10 % of that after 10, since every
// size makes its own pictures and only bounded caches keep that flat.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

#include "content/art/sprite_art.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/memory_release.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/store/prefs_store.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"

namespace rl {
namespace {

double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Figures {
    double after10 = 0, after1000 = 0, texturesMiB = 0, spritesMiB = 0, texturesAt10MiB = 0;
    int error = 0;  // 1: no offscreen video, 2: no renderer
};

// In a process of its own, set up as main() sets up the game's, so that
// neither other benchmarks' memory nor this one's allocator setting blur the
// figures of the other.
Figures measure() {
    Figures out;
    mapLargeBlocksApart();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        out.error = 1;
        return out;
    }
    SDL_Window* window = SDL_CreateWindow("resize", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (sdl == nullptr) {
        out.error = 2;
        return out;
    }
    Log log(false);
    PrefsStore prefs;
    SilentAudio audio;
    GameAssets assets;
    Engine engine(prefs, log, audio, 1);
    registerGameScenes(engine, assets);
    engine.loadScene("MainMenu");
    SpriteLibrary sprites;
    registerGameSprites(sprites);
    Renderer renderer(sdl, log, sprites);
    for (int i = 1; i <= 1000; ++i) {
        // Sizes all over the range a desktop window takes, none twice in a row.
        SDL_SetWindowSize(window, 400 + (i * 37) % 1400, 300 + (i * 53) % 700);
        SDL_PumpEvents();
        for (int f = 0; f < 2; ++f) {
            engine.frame(1.0 / 60.0);
            renderer.draw(*engine.scene());
            SDL_RenderPresent(sdl);
        }
        if (i == 10) {
            out.after10 = residentMiB();
            out.texturesAt10MiB = static_cast<double>(renderer.textureBytes()) / (1024.0 * 1024.0);
        }
    }
    out.after1000 = residentMiB();
    out.texturesMiB = static_cast<double>(renderer.textureBytes()) / (1024.0 * 1024.0);
    out.spritesMiB = static_cast<double>(sprites.cachedBytes()) / (1024.0 * 1024.0);
    return out;
}

void BM_ResizeMemory(benchmark::State& state) {
    Figures f;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            const Figures mine = measure();
            const ssize_t n = write(fds[1], &mine, sizeof mine);
            _exit(n == static_cast<ssize_t>(sizeof mine) ? 0 : 1);
        }
        close(fds[1]);
        const ssize_t n = child > 0 ? read(fds[0], &f, sizeof f) : -1;
        close(fds[0]);
        if (child > 0) waitpid(child, nullptr, 0);
        if (n != static_cast<ssize_t>(sizeof f)) f.error = 3;
    }
    if (f.error != 0) {
        state.SkipWithError(f.error == 1   ? "no offscreen video driver"
                            : f.error == 2 ? "no software renderer"
                                           : "the measuring process failed");
        return;
    }
    state.counters["rss_after_10_MiB"] = f.after10;
    state.counters["rss_after_1000_MiB"] = f.after1000;
    state.counters["ratio_1000_to_10"] = f.after1000 / f.after10;
    state.counters["textures_at_10_MiB"] = f.texturesAt10MiB;
    state.counters["textures_MiB"] = f.texturesMiB;
    state.counters["sprite_cache_MiB"] = f.spritesMiB;
}
BENCHMARK(BM_ResizeMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace rl
