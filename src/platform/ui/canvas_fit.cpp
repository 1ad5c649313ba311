#include "platform/ui/canvas_fit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.hpp"

namespace rl {

CanvasFit fitCanvas(int outputW, int outputH) {
    CanvasFit f;
    f.outputW = outputW;
    f.outputH = outputH;
    if (outputW <= 0 || outputH <= 0) return f;
    const double s =
        std::min(outputW / static_cast<double>(kCanvasWidth), outputH / static_cast<double>(kCanvasHeight));
    f.w = std::clamp(static_cast<int>(std::lround(kCanvasWidth * s)), 1, outputW);
    f.h = std::clamp(static_cast<int>(std::lround(kCanvasHeight * s)), 1, outputH);
    f.x = (outputW - f.w) / 2;
    f.y = (outputH - f.h) / 2;
    f.scaleX = static_cast<float>(f.w) / kCanvasWidth;
    f.scaleY = static_cast<float>(f.h) / kCanvasHeight;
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
    if (windowW <= 0 || windowH <= 0) return p;
    return {p.x * static_cast<float>(outputW) / static_cast<float>(windowW),
            p.y * static_cast<float>(outputH) / static_cast<float>(windowH)};
}

}  // namespace rl
