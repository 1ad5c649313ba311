#pragma once
// Letterboxing: where the 1280x720 UI canvas lands in a window's drawable
// area, and how points move between the two. Pure functions of the sizes.

#include "platform/core/math.hpp"

namespace rl {

struct CanvasFit {
    // The canvas rectangle in output pixels, whole pixels so that its edges
    // are sharp; the bars fill the rest.
    int x = 0, y = 0, w = 0, h = 0;
    int outputW = 0, outputH = 0;
    // Output pixels per canvas pixel on each axis (equal up to rounding).
    float scaleX = 1.0f, scaleY = 1.0f;
    float scale() const { return scaleX < scaleY ? scaleX : scaleY; }
};

// The largest 16:9 rectangle centred in an output of this size. A zero or
// negative size (a minimised window) gives an empty rectangle with scale 1.
CanvasFit fitCanvas(int outputW, int outputH);

// Output pixels -> canvas pixels. Points in the bars map outside 0..1280 x 0..720.
Vec2 outputToCanvas(const CanvasFit& fit, Vec2 output);
Vec2 canvasToOutput(const CanvasFit& fit, Vec2 canvas);
Rect canvasToOutput(const CanvasFit& fit, const Rect& canvas);

// Window points (what mouse events report) -> output pixels; they differ on a
// HiDPI display where one point is several pixels.
Vec2 windowToOutput(Vec2 window, int windowW, int windowH, int outputW, int outputH);

}  // namespace rl
