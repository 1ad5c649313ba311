#pragma once
// Pictures encoded as PNG through SDL2_image. On the desktop the library is
// loaded at the first picture encoded, not at the start: with what it pulls
// in (tiff, webp, jpeg) it costs the dynamic loader more than the game's own
// start, and only screenshots and the page's icons ever write a PNG. The
// browser links it statically and calls it directly.

#include <optional>
#include <string>
#include <utility>

#include "platform/core/shared_library.hpp"

struct SDL_Surface;
struct SDL_RWops;

namespace rl {

class PngEncoder {
public:
    static constexpr const char* kSoname = "libSDL2_image-2.0.so.0";

    // Loads nothing yet; `soname` is where to look for SDL2_image (another
    // name in tests), not looked at in the browser.
    explicit PngEncoder(std::string soname = kSoname) : soname_(std::move(soname)) {}

    // The surface as the bytes of a PNG file, in `png` (replaced). False, with
    // the reason in `error`, when it cannot be encoded or SDL2_image cannot
    // be loaded (tried again at the next picture).
    bool encode(SDL_Surface* surface, std::string& png, std::string& error);

private:
    using SavePng = int (*)(SDL_Surface*, SDL_RWops*, int);
    bool load(std::string& error);

    std::string soname_;
    std::optional<SharedLibrary> library_;
    SavePng savePng_ = nullptr;  // IMG_SavePNG_RW, once loaded
};

}  // namespace rl
