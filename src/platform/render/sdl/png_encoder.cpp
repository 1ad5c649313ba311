#include "platform/render/sdl/png_encoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <type_traits>

namespace rl {

namespace {

static_assert(std::is_same_v<decltype(&::IMG_SavePNG_RW), int (*)(SDL_Surface*, SDL_RWops*, int)>,
              "the table's type is SDL2_image's");

// An SDL stream that appends whatever is written to `out` (it only writes,
// in order, as the PNG encoder does); closing it frees the stream alone.
SDL_RWops* appendingTo(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto end = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        // Only "where am I" is answered: the end, where every write goes.
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? end : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* p, size_t size, size_t n) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
        return n;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool PngEncoder::load(std::string& error) {
    if (savePng_ != nullptr) return true;
#ifdef __EMSCRIPTEN__
    (void)error;
    savePng_ = &::IMG_SavePNG_RW;  // linked in
    return true;
#else
    std::optional<SharedLibrary> library = SharedLibrary::open(soname_, error);
    if (!library || !library->find("IMG_SavePNG_RW", savePng_, error)) return false;
    library_ = std::move(library);
    return true;
#endif
}

bool PngEncoder::encode(SDL_Surface* surface, std::string& png, std::string& error) {
    png.clear();
    if (!load(error)) return false;
    SDL_RWops* rw = appendingTo(png);
    if (rw == nullptr) {
        error = SDL_GetError();
        return false;
    }
    // The encoder closes the stream, whatever comes of it.
    if (savePng_(surface, rw, 1) != 0 || png.empty()) {
        error = IMG_GetError();
        png.clear();
        return false;
    }
    return true;
}

}  // namespace rl
