#pragma once
// Flat-coloured triangles filled straight into a 32-bit surface, pixel for
// pixel as SDL's software renderer fills them, but a row's span at a time.
//
// SDL tests every pixel of a triangle's bounding box against its three edges,
// and blends a translucent one through a temporary surface of that box; the
// sloped ground, the hills and the scenery are long thin triangles whose
// boxes are mostly empty, and filling them was the biggest share of a drawn
// frame. Here each row's first and last pixel come from the same edge sums
// SDL tests, so the pixels filled are the same ones: vertex positions cut
// to whole pixels, pixel centres sampled, its top-left rule on shared edges,
// and its blend (the one its 32-bit alpha blitter uses on x86).
//
// SDL's own geometry call fills two triangles that make an upright rectangle
// as that rectangle; this fills them as the triangles they are.

struct SDL_Surface;
struct SDL_Rect;
struct SDL_Vertex;

namespace rl {

// What fillTriangles can fill: triangles each of one colour.
bool eachOfOneColour(const SDL_Vertex* v, const int* idx, int count);

// Fills the `count` / 3 triangles of `idx` into `target` (one the game draws
// into itself: direct_surface.hpp) within `clip`, in order; `blended`: as
// SDL_BLENDMODE_BLEND, else copied. The caller checks both first.
void fillTriangles(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* v, const int* idx, int count,
                   bool blended);

}  // namespace rl
