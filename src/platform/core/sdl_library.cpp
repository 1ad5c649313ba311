// SDL's functions the game calls, each defined here under SDL's own name and
// signature and forwarding to the function of that name in SDL2, which it
// looks up on SDL2's own handle the first time it is called. The game's call
// sites stay plain SDL calls; SDL.h declares each of these functions with C
// linkage, so a forwarder whose parameters or result differ from SDL's does
// not compile.
//
// A call to an SDL function the game did not use before fails to link, with
// "undefined reference to `SDL_Foo'": add its forwarder below (SDL.h gives
// the signature; a macro such as SDL_BlitSurface names the function behind it,
// SDL_UpperBlit).
//
// The look-up is on SDL2's handle, never the process's (RTLD_DEFAULT would
// find the forwarder itself). Where SDL2 is linked as well (the tests of the
// engine's insides, which call SDL themselves) the forwarders take the place
// of SDL2's exported names, also for SDL2_ttf, SDL2_mixer and SDL2_image, and
// still reach SDL2's own functions; SDL2's calls inside itself never pass
// through the exported names.
//
// Who opens SDL2: the window, the sound device and the offscreen surface, as
// they start (SdlLibrary::open), so that a missing SDL2 is told as their own
// failure is. A forwarder reached before any of them (a test or benchmark
// that calls SDL itself) opens it as well; should that fail, or should SDL2
// lack the function, the program stops with the loader's message, as it
// would at its start with SDL2 linked.

#include "platform/core/sdl_library.hpp"

#include "platform/core/shared_library.hpp"

#ifndef __EMSCRIPTEN__
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#endif

namespace rl {

#ifdef __EMSCRIPTEN__

bool SdlLibrary::open(const std::string& soname, std::string& error) {
    (void)soname;
    (void)error;
    return true;  // linked in
}

}  // namespace rl

#else

bool SdlLibrary::open(const std::string& soname, std::string& error) {
    // The library stays mapped when this handle closes (see SharedLibrary).
    return SharedLibrary::open(soname, error).has_value();
}

namespace {

template <class F>
F sdlFunction(const char* name) {
    std::string error;
    std::optional<SharedLibrary> sdl = SharedLibrary::open(SdlLibrary::kSoname, error);
    F function = nullptr;
    if (!sdl || !sdl->find(name, function, error)) {
        std::fprintf(stderr, "ridgeline: %s\n", error.c_str());
        std::abort();
    }
    return function;
}

}  // namespace

}  // namespace rl

// Defines SDL's function `name`: bound on its first call, then called.
#define RL_SDL(result, name, parameters, arguments)                        \
    extern "C" result name parameters {                                    \
        static const auto sdl = rl::sdlFunction<decltype(&::name)>(#name); \
        return sdl arguments;                                              \
    }

RL_SDL(SDL_RWops*, SDL_AllocRW, (), ())
RL_SDL(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format),
       (flags, width, height, depth, format))
RL_SDL(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
       (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
       (pixels, width, height, depth, pitch, format))
RL_SDL(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags), (window, index, flags))
RL_SDL(SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
RL_SDL(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
       (renderer, format, access, w, h))
RL_SDL(SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer * renderer, SDL_Surface* surface), (renderer, surface))
RL_SDL(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
       (title, x, y, w, h, flags))
RL_SDL(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
RL_SDL(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
RL_SDL(void, SDL_DestroyWindow, (SDL_Window * window), (window))
RL_SDL(int, SDL_FillRect, (SDL_Surface * dst, const SDL_Rect* rect, Uint32 color), (dst, rect, color))
RL_SDL(void, SDL_FreeRW, (SDL_RWops * area), (area))
RL_SDL(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
RL_SDL(const char*, SDL_GetCurrentAudioDriver, (), ())
RL_SDL(const char*, SDL_GetCurrentVideoDriver, (), ())
RL_SDL(const char*, SDL_GetError, (), ())
RL_SDL(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info), (renderer, info))
RL_SDL(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h))
RL_SDL(int, SDL_GetTextureAlphaMod, (SDL_Texture * texture, Uint8* alpha), (texture, alpha))
RL_SDL(int, SDL_GetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode* blendMode), (texture, blendMode))
RL_SDL(int, SDL_GetTextureColorMod, (SDL_Texture * texture, Uint8* r, Uint8* g, Uint8* b), (texture, r, g, b))
RL_SDL(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
RL_SDL(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
RL_SDL(void, SDL_GetWindowSizeInPixels, (SDL_Window * window, int* w, int* h), (window, w, h))
RL_SDL(SDL_Surface*, SDL_GetWindowSurface, (SDL_Window * window), (window))
RL_SDL(int, SDL_InitSubSystem, (Uint32 flags), (flags))
RL_SDL(SDL_bool, SDL_IntersectRect, (const SDL_Rect* A, const SDL_Rect* B, SDL_Rect* result), (A, B, result))
RL_SDL(Uint32, SDL_MapRGBA, (const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (format, r, g, b, a))
RL_SDL(int, SDL_PollEvent, (SDL_Event * event), (event))
RL_SDL(void, SDL_PumpEvents, (), ())
RL_SDL(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
RL_SDL(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
RL_SDL(int, SDL_RenderCopy,
       (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect),
       (renderer, texture, srcrect, dstrect))
RL_SDL(int, SDL_RenderCopyExF,
       (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect,
        const double angle, const SDL_FPoint* center, const SDL_RendererFlip flip),
       (renderer, texture, srcrect, dstrect, angle, center, flip))
RL_SDL(int, SDL_RenderCopyF,
       (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect),
       (renderer, texture, srcrect, dstrect))
RL_SDL(int, SDL_RenderFillRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect))
RL_SDL(int, SDL_RenderFillRectF, (SDL_Renderer * renderer, const SDL_FRect* rect), (renderer, rect))
RL_SDL(int, SDL_RenderFlush, (SDL_Renderer * renderer), (renderer))
RL_SDL(int, SDL_RenderGeometry,
       (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices, const int* indices,
        int num_indices),
       (renderer, texture, vertices, num_vertices, indices, num_indices))
RL_SDL(void, SDL_RenderGetClipRect, (SDL_Renderer * renderer, SDL_Rect* rect), (renderer, rect))
RL_SDL(void, SDL_RenderGetScale, (SDL_Renderer * renderer, float* scaleX, float* scaleY), (renderer, scaleX, scaleY))
RL_SDL(SDL_Window*, SDL_RenderGetWindow, (SDL_Renderer * renderer), (renderer))
RL_SDL(SDL_bool, SDL_RenderIsClipEnabled, (SDL_Renderer * renderer), (renderer))
RL_SDL(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
RL_SDL(int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect))
RL_SDL(int, SDL_RenderSetViewport, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect))
RL_SDL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
RL_SDL(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode blendMode), (renderer, blendMode))
RL_SDL(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
       (renderer, r, g, b, a))
RL_SDL(int, SDL_SetSurfaceAlphaMod, (SDL_Surface * surface, Uint8 alpha), (surface, alpha))
RL_SDL(int, SDL_SetSurfaceBlendMode, (SDL_Surface * surface, SDL_BlendMode blendMode), (surface, blendMode))
RL_SDL(int, SDL_SetTextureAlphaMod, (SDL_Texture * texture, Uint8 alpha), (texture, alpha))
RL_SDL(int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode), (texture, blendMode))
RL_SDL(int, SDL_SetTextureColorMod, (SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b))
RL_SDL(int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode), (texture, scaleMode))
RL_SDL(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
RL_SDL(void, SDL_SetWindowMinimumSize, (SDL_Window * window, int min_w, int min_h), (window, min_w, min_h))
RL_SDL(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))
RL_SDL(int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
       (texture, rect, pixels, pitch))
RL_SDL(int, SDL_UpperBlit, (SDL_Surface * src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect),
       (src, srcrect, dst, dstrect))
RL_SDL(char*, SDL_getenv, (const char* name), (name))
RL_SDL(int, SDL_setenv, (const char* name, const char* value, int overwrite), (name, value, overwrite))

#undef RL_SDL

#endif
