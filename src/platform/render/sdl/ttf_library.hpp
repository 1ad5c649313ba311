#pragma once
// The functions of SDL2_ttf that text drawing uses. On the desktop the
// library is loaded when the first text cache is made (with the first
// renderer), not at the start: with freetype, harfbuzz and glib it is a good
// share of what the dynamic loader does before the first frame, and a
// headless run without a screenshot draws nothing. The browser links it
// statically: there the table holds the functions themselves.
//
// The functions' types are written out: SDL's headers stay out of engine
// headers. The .cpp checks each against SDL_ttf.h.

#include <memory>
#include <optional>
#include <string>

#include "platform/core/shared_library.hpp"

struct SDL_Color;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace rl {

class TtfLibrary {
public:
    static constexpr const char* kSoname = "libSDL2_ttf-2.0.so.0";

    // Null, with the reason in `error`, when the library cannot be loaded or
    // lacks one of the functions (`soname` is not looked at in the browser).
    static std::unique_ptr<TtfLibrary> load(const std::string& soname, std::string& error);

    int (*init)() = nullptr;
    void (*quit)() = nullptr;
    TTF_Font* (*openFont)(const char* file, int pointSize) = nullptr;
    void (*closeFont)(TTF_Font* font) = nullptr;
    void (*setFontHinting)(TTF_Font* font, int hinting) = nullptr;
    void (*setFontOutline)(TTF_Font* font, int outline) = nullptr;
    int (*fontLineSkip)(const TTF_Font* font) = nullptr;
    int (*sizeUtf8)(TTF_Font* font, const char* text, int* width, int* height) = nullptr;
    SDL_Surface* (*renderUtf8Blended)(TTF_Font* font, const char* text, SDL_Color colour) = nullptr;

private:
    TtfLibrary() = default;

    std::optional<SharedLibrary> library_;  // the desktop's; kept open while the table is used
};

}  // namespace rl
