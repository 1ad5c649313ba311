// A turned picture drawn by the software renderer at 1280x720: the first
// vehicle's body, its wheel and the gauge's needle at the sizes a "Gameplay"
// frame shows them, turned by 30 degrees, in one pass straight into the
// surface against SDL's own turned copy (a surface allocated, rotated into and
// blended from each time):
//
//   taskset -c 0,1 build/ridgeline-bench --benchmark_filter=TurnedCopy

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "catalogue/vehicles.hpp"
#include "content/art/sprite_art.hpp"
#include "platform/render/sdl/turned_copy.hpp"
#include "platform/render/sprite_library.hpp"

namespace {

struct Picture {
    std::string name;
    int w, h;
};

Picture picture(int which) {
    const rl::VehicleDef& v = rl::kVehicles[0];
    switch (which) {
        case 0:
            return {std::string(v.look.bodyPicture), 254, 154};
        case 1:
            return {std::string(v.look.wheelPicture), 70, 70};
        default:
            return {"needle", 132, 132};
    }
}

struct Scene {
    explicit Scene(int which) {
        rl::registerGameSprites(sprites);
        const Picture p = picture(which);
        bitmap = sprites.get(p.name, p.w, p.h);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bitmap->width,
                                    bitmap->height);
        SDL_UpdateTexture(texture, nullptr, bitmap->pixels.data(), bitmap->width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        turned = std::make_unique<rl::TurnedPicture>(bitmap->pixels.data(), bitmap->width, bitmap->height);
        SDL_FillRect(surface, nullptr, 0xff6080a0u);
    }
    ~Scene() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    rl::SpriteLibrary sprites;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::shared_ptr<const rl::Bitmap> bitmap;
    SDL_Texture* texture = nullptr;
    std::unique_ptr<rl::TurnedPicture> turned;
    SDL_FRect dst() const {
        return {400.3f, 300.6f, static_cast<float>(bitmap->width), static_cast<float>(bitmap->height)};
    }
};

const char* const kNames[] = {"body", "wheel", "needle"};

void BM_TurnedCopyOnePass(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    const SDL_FRect d = s.dst();
    const rl::TurnedPlacement at{d.x, d.y, d.w, d.h, 30.0f};
    for (auto _ : state) rl::turnedCopy(s.surface, {0, 0, 1280, 720}, *s.turned, at);
    state.SetLabel(kNames[state.range(0)]);
}

void BM_TurnedCopyBySdl(benchmark::State& state) {
    Scene s(static_cast<int>(state.range(0)));
    const SDL_FRect d = s.dst();
    for (auto _ : state) {
        SDL_RenderCopyExF(s.renderer, s.texture, nullptr, &d, 30.0, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(s.renderer);
    }
    state.SetLabel(kNames[state.range(0)]);
}

BENCHMARK(BM_TurnedCopyOnePass)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnedCopyBySdl)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
