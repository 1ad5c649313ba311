/*
 * Checks a surface's lock needs and channel masks to tell whether pixels can be written directly
 * as 0xRRGGBB words.
 */
#include "platform/render/sdl/direct_surface.hpp"

#include <SDL.h>

namespace rl {

bool drawsStraightInto(const SDL_Surface* target) {
    if (target == nullptr || target->pixels == nullptr || SDL_MUSTLOCK(target)) return false;
    const SDL_PixelFormat* f = target->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xff0000 && f->Gmask == 0xff00 && f->Bmask == 0xff;
}

}  // namespace rl
