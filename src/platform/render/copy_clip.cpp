#include "platform/render/copy_clip.hpp"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// Where SDL puts a float rectangle: each field truncated towards zero.
PixelRect placed(Rect r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

// One axis: the visible output span [v0, v1) of a copy placed at [d0, d0 + dn)
// from source [s0, s0 + sn), and the source span for it, rounded to the
// nearest whole pixel at each end and never empty.
bool clipAxis(int s0, int sn, int d0, int dn, int b0, int bn, int& outS, int& outSn, int& outD, int& outDn) {
    const int v0 = std::max(d0, b0), v1 = std::min(d0 + dn, b0 + bn);
    if (v1 <= v0) return false;
    const double perPixel = static_cast<double>(sn) / static_cast<double>(dn);
    int a = static_cast<int>(std::floor(s0 + (v0 - d0) * perPixel + 0.5));
    int b = static_cast<int>(std::floor(s0 + (v1 - d0) * perPixel + 0.5));
    a = std::clamp(a, s0, s0 + sn - 1);
    b = std::clamp(b, a + 1, s0 + sn);
    outS = a;
    outSn = b - a;
    outD = v0;
    outDn = v1 - v0;
    return true;
}

}  // namespace

bool reachesOutside(Rect dest, PixelRect bounds) {
    const PixelRect d = placed(dest);
    return d.x < bounds.x || d.y < bounds.y || d.x + d.w > bounds.x + bounds.w || d.y + d.h > bounds.y + bounds.h;
}

std::optional<ClippedCopy> clipScaledCopy(PixelRect source, Rect dest, PixelRect bounds) {
    const PixelRect d = placed(dest);
    if (d.w <= 0 || d.h <= 0 || source.w <= 0 || source.h <= 0) return std::nullopt;
    ClippedCopy c;
    if (!clipAxis(source.x, source.w, d.x, d.w, bounds.x, bounds.w, c.source.x, c.source.w, c.dest.x, c.dest.w))
        return std::nullopt;
    if (!clipAxis(source.y, source.h, d.y, d.h, bounds.y, bounds.h, c.source.y, c.source.h, c.dest.y, c.dest.h))
        return std::nullopt;
    return c;
}

}  // namespace rl
