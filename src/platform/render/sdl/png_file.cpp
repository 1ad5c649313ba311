/*
 * Wraps a bitmap's pixels in an SDL surface, encodes that to PNG bytes in memory and only then
 * writes the file, so a failed encode never touches the path.
 */
#include "platform/render/sdl/png_file.hpp"

#include <SDL.h>

#include "platform/core/whole_file.hpp"
#include "platform/render/sdl/png_encoder.hpp"
#include "platform/render/sprite_library.hpp"

namespace rl {

bool writePng(const Bitmap& picture, const std::filesystem::path& file, PngEncoder& encoder, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
        error = "cannot write " + file.string() + ": the picture is empty";
        return false;
    }
    // The surface borrows the picture's pixels without copying them; the pitch is in bytes, so a
    // row of 10 pixels gives 40.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.width, picture.height,
                                           32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        error = std::string("cannot encode ") + file.string() + ": " + SDL_GetError();
        return false;
    }
    std::string png, why;
    const bool encoded = encoder.encode(surface, png, why);
    // Freed before the result is checked, so both outcomes release it; the borrowed pixels stay
    // with the picture.
    SDL_FreeSurface(surface);
    if (!encoded) {
        error = "cannot encode " + file.string() + ": " + why;
        return false;
    }
    return writeWholeFile(file, png, error);
}

}  // namespace rl
