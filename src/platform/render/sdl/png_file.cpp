#include "platform/render/sdl/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/whole_file.hpp"
#include "platform/render/sprite_library.hpp"

namespace rl {

bool writePng(const Bitmap& picture, const std::filesystem::path& file, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
        error = "cannot write " + file.string() + ": the picture is empty";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.width, picture.height,
                                           32, picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        error = std::string("cannot encode ") + file.string() + ": " + SDL_GetError();
        return false;
    }
    // Room for the picture stored without any compression, and then some.
    std::string png(picture.pixels.size() * 4 + static_cast<size_t>(picture.height) * 8 + 4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    const bool encoded = rw != nullptr && IMG_SavePNG_RW(surface, rw, 0) == 0;
    const Sint64 size = rw != nullptr ? SDL_RWtell(rw) : -1;
    if (rw != nullptr) SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    if (!encoded || size <= 0) {
        error = std::string("cannot encode ") + file.string() + ": " + IMG_GetError();
        return false;
    }
    png.resize(static_cast<size_t>(size));
    return writeWholeFile(file, png, error);
}

}  // namespace rl
