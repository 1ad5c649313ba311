/*
 * Sizes the canvas for an output, places it there in whole pixels, and converts points both ways.
 * canvasSizeFor chooses the canvas, fitCanvas turns it into a centred rectangle with a scale per
 * axis, and the conversions use only that result. A mouse point goes through windowToOutput first,
 * then outputToCanvas.
 */
#include "platform/ui/canvas_fit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.hpp"

namespace rl {

Vec2 referenceCanvas(bool portrait) {
    return portrait ? Vec2{kCanvasHeight, kCanvasWidth} : Vec2{kCanvasWidth, kCanvasHeight};
}

Vec2 canvasSizeFor(int outputW, int outputH) {
    const bool portrait = outputH > outputW;
    const Vec2 ref = referenceCanvas(portrait);
    if (outputW <= 0 || outputH <= 0) return ref;
    // Scaled so that the reference just fits, the output is this many canvas
    // pixels on each axis; the longer direction grows, within the limits.
    const double s = std::min(outputW / static_cast<double>(ref.x), outputH / static_cast<double>(ref.y));
    // At 2400x1080 s is 1.5, giving 1600x720. At 3840x1080 it gives 2560x720, and the width is cut
    // to 720 * 2.4 = 1728.
    const double w = outputW / s, h = outputH / s;
    const double shortSide = std::min(ref.x, ref.y);
    const double longSide = std::max(ref.x, ref.y);
    const double most = shortSide * kMaxAspect;  // the long side at its longest
    const double least = longSide / kMinAspect;  // the short side at its longest
    if (portrait) return {static_cast<float>(std::min(w, least)), static_cast<float>(std::min(h, most))};
    return {static_cast<float>(std::min(w, most)), static_cast<float>(std::min(h, least))};
}

CanvasFit fitCanvas(int outputW, int outputH, Vec2 canvas) {
    CanvasFit f;
    f.outputW = outputW;
    f.outputH = outputH;
    f.canvas = canvas;
    f.portrait = canvas.y > canvas.x;
    if (outputW <= 0 || outputH <= 0 || canvas.x <= 0.0f || canvas.y <= 0.0f) return f;
    const double s = std::min(outputW / static_cast<double>(canvas.x), outputH / static_cast<double>(canvas.y));
    // At least 1 pixel, so the scales below stay above 0 and outputToCanvas can divide by them. A
    // 1728x720 canvas in 3840x1080 becomes 2592x1080 with bars of 624 on each side.
    f.w = std::clamp(static_cast<int>(std::lround(canvas.x * s)), 1, outputW);
    f.h = std::clamp(static_cast<int>(std::lround(canvas.y * s)), 1, outputH);
    f.x = (outputW - f.w) / 2;
    f.y = (outputH - f.h) / 2;
    // Taken from the rounded size, not from s, so the canvas edges land on the rectangle's edges.
    f.scaleX = static_cast<float>(f.w) / canvas.x;
    f.scaleY = static_cast<float>(f.h) / canvas.y;
    return f;
}

CanvasFit fitCanvas(int outputW, int outputH) {
    CanvasFit f = fitCanvas(outputW, outputH, canvasSizeFor(outputW, outputH));
    f.portrait = outputH > outputW;
    return f;
}

Vec2 outputToCanvas(const CanvasFit& f, Vec2 p) {
    return {(p.x - static_cast<float>(f.x)) / f.scaleX, (p.y - static_cast<float>(f.y)) / f.scaleY};
}

Vec2 canvasToOutput(const CanvasFit& f, Vec2 p) {
    return {p.x * f.scaleX + static_cast<float>(f.x), p.y * f.scaleY + static_cast<float>(f.y)};
}

Rect canvasToOutput(const CanvasFit& f, const Rect& r) {
    const Vec2 p = canvasToOutput(f, Vec2{r.x, r.y});
    return {p.x, p.y, r.w * f.scaleX, r.h * f.scaleY};
}

Vec2 windowToOutput(Vec2 p, int windowW, int windowH, int outputW, int outputH) {
    // A window without a size has no ratio to scale by, so the point comes back unchanged.
    if (windowW <= 0 || windowH <= 0) return p;
    return {p.x * static_cast<float>(outputW) / static_cast<float>(windowW),
            p.y * static_cast<float>(outputH) / static_cast<float>(windowH)};
}

}  // namespace rl
