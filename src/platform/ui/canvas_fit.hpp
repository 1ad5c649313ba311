#pragma once
// How the UI canvas fills a window's drawable area, and how points move
// between the two. Pure functions of the sizes.
//
// The canvas keeps a reference size, 1280x720 on a landscape screen (720x1280
// on an upright one), which always fits, and grows in the longer direction to
// fill the screen: 1706x720 on a 21:9 phone, 1280x960 on a 4:3 tablet. Past
// kMaxAspect (a 32:9 monitor) or short of kMinAspect (a square window) it
// grows no further and the rest of the screen is bars. Widgets anchored to the
// canvas's edges and corners follow it (UiAnchor); the world camera sees more.

#include "platform/core/math.hpp"

namespace rl {

// Long side over short side, within which the canvas fills the screen.
inline constexpr float kMinAspect = 4.0f / 3.0f;
inline constexpr float kMaxAspect = 2.4f;

struct CanvasFit {
    // The canvas rectangle in output pixels, whole pixels so that its edges
    // are sharp; the bars, if any, fill the rest.
    int x = 0, y = 0, w = 0, h = 0;
    int outputW = 0, outputH = 0;
    // Output pixels per canvas pixel on each axis (equal up to rounding).
    float scaleX = 1.0f, scaleY = 1.0f;
    // The canvas in canvas pixels: the reference size or larger on one axis.
    Vec2 canvas{1280.0f, 720.0f};
    // Taller than wide: the game, which is played in landscape, shows only
    // its upright canvases (a "turn your phone" screen) and stands still.
    bool portrait = false;
    float scale() const { return scaleX < scaleY ? scaleX : scaleY; }
};

// The reference canvas of a screen of that shape: 1280x720, or 720x1280 when
// it is taller than wide.
Vec2 referenceCanvas(bool portrait);
// The canvas that fills an output of this size (see above). A zero or
// negative size (a minimised window) gives the reference canvas.
Vec2 canvasSizeFor(int outputW, int outputH);
// The canvas of that size (canvas pixels) as large as it fits, centred in an
// output of this size. A zero or negative output gives an empty rectangle
// with scale 1.
CanvasFit fitCanvas(int outputW, int outputH, Vec2 canvas);
// The canvas that fills the output, fitted into it.
CanvasFit fitCanvas(int outputW, int outputH);

// Output pixels -> canvas pixels. Points in the bars map outside the canvas.
Vec2 outputToCanvas(const CanvasFit& fit, Vec2 output);
Vec2 canvasToOutput(const CanvasFit& fit, Vec2 canvas);
Rect canvasToOutput(const CanvasFit& fit, const Rect& canvas);

// Window points (what mouse events report) -> output pixels; they differ on a
// HiDPI display where one point is several pixels.
Vec2 windowToOutput(Vec2 window, int windowW, int windowH, int outputW, int outputH);

}  // namespace rl
