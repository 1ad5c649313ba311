#pragma once
// A surface the game draws into itself, beside SDL's software renderer (the
// span fill, turned copies in one pass).

struct SDL_Surface;

namespace rl {

// True for 32-bit pixels with red, green and blue from the top byte down
// (ARGB8888, RGB888) that can be written without locking the surface.
bool drawsStraightInto(const SDL_Surface* target);

}  // namespace rl
