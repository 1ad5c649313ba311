#pragma once
// The part of a scaled copy that lands inside a rectangle of the output.
//
// SDL's software renderer (2.26) scales a copy that reaches outside its output
// surface through a temporary surface the size of the whole destination, then
// crops it: a background many screens wide costs many screens of allocation,
// scaling and page faults for one screen of picture. Cut down to what shows,
// the copy takes SDL's direct scaled blit instead, which clips nothing. The
// source is cut in proportion and rounded to whole source pixels the way SDL
// rounds when it clips a scaled blit to its clip rectangle, so the picture
// moves by at most half a source pixel at a cut edge.

#include <optional>

#include "platform/core/math.hpp"

namespace rl {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
};

struct ClippedCopy {
    PixelRect source;
    PixelRect dest;
};

// `source` is the texture's part being copied (whole pixels), `dest` where it
// goes in output pixels (SDL truncates each of x, y, w, h towards zero, and so
// does this), `bounds` what may be drawn on (the clip rectangle, inside the
// output). Empty when nothing of the copy shows.
std::optional<ClippedCopy> clipScaledCopy(PixelRect source, Rect dest, PixelRect bounds);

// True when the copy, as SDL places it, reaches outside `bounds`.
bool reachesOutside(Rect dest, PixelRect bounds);

}  // namespace rl
