#include "platform/render/sdl/turned_copy.hpp"

#include "platform/render/sdl/direct_surface.hpp"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace rl {

namespace {

// x / 255 rounded, for x in 0..255 * 255.
inline uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// The picture's pixel at (x, y); nothing (all zero) outside it.
inline uint32_t at(const uint32_t* p, int w, int h, int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return p[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
}

// Two pixels mixed by f / 256 of the second, all four channels at once (two
// at a time in the halves of a word, which leave room for the product).
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    const uint32_t ag = ((((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    return rb | (ag << 8);
}

// The x range [from, to) of a row over which a + d * x stays inside (lo, hi).
inline void narrow(double a, double d, double lo, double hi, double& from, double& to) {
    if (std::fabs(d) < 1e-12) {
        if (a <= lo || a >= hi) to = from;  // the row misses
        return;
    }
    double x0 = (lo - a) / d, x1 = (hi - a) / d;
    if (x0 > x1) std::swap(x0, x1);
    from = std::max(from, x0);
    to = std::min(to, x1);
}

}  // namespace

TurnedPicture::TurnedPicture(const uint32_t* argb, int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {
    assert(width > 0 && height > 0);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const uint32_t p = argb[i], a = p >> 24;
        const uint32_t r = div255(((p >> 16) & 0xff) * a), g = div255(((p >> 8) & 0xff) * a),
                       b = div255((p & 0xff) * a);
        pixels_[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels_[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= 0) shown_ = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void turnedCopy(SDL_Surface* target, PixelRect clip, const TurnedPicture& picture, const TurnedPlacement& at_) {
    assert(drawsStraightInto(target));
    const PixelRect shown = picture.shown();
    if (!(at_.w > 0.0f && at_.h > 0.0f) || at_.a == 0 || shown.w <= 0) return;
    // A place that is not a number would turn into pixel positions that are none.
    if (!std::isfinite(at_.x) || !std::isfinite(at_.y) || !std::isfinite(at_.w) || !std::isfinite(at_.h) ||
        !std::isfinite(at_.degrees))
        return;
    const int sw = picture.width(), sh = picture.height();
    const uint32_t* src = picture.pixels();

    // Output pixel centre (px, py) to picture coordinates, where pixel i's
    // centre is at i: u = ux * px + uy * py + u0, and v likewise.
    const double rad = static_cast<double>(at_.degrees) * (3.14159265358979323846 / 180.0);
    const double c = std::cos(rad), s = std::sin(rad);
    const double cx = at_.x + 0.5 * at_.w, cy = at_.y + 0.5 * at_.h;
    const double ku = sw / static_cast<double>(at_.w), kv = (at_.flipVertical ? -1.0 : 1.0) * sh / at_.h;
    const double ux = c * ku, uy = s * ku, u0 = 0.5 * sw - 0.5 - (ux * cx + uy * cy);
    const double vx = -s * kv, vy = c * kv, v0 = 0.5 * sh - 0.5 - (vx * cx + vy * cy);

    // The turned box with a pixel's margin (where its edge fades out), within the clip.
    const double hw = 0.5 * (at_.w * std::fabs(c) + at_.h * std::fabs(s)) + 1.0;
    const double hh = 0.5 * (at_.w * std::fabs(s) + at_.h * std::fabs(c)) + 1.0;
    auto within = [](double v, int lo, int hi) { return static_cast<int>(std::clamp(v, double(lo), double(hi))); };
    const int left = within(std::floor(cx - hw), clip.x, clip.x + clip.w);
    const int right = within(std::ceil(cx + hw), clip.x, clip.x + clip.w);
    const int top = within(std::floor(cy - hh), clip.y, clip.y + clip.h);
    const int bottom = within(std::ceil(cy + hh), clip.y, clip.y + clip.h);
    if (left >= right || top >= bottom) return;

    // The modulation as factors of the premultiplied pixel: the colour's
    // carries the alpha's too.
    const uint32_t ma = at_.a;
    const uint32_t mr = div255(at_.r * ma), mg = div255(at_.g * ma), mb = div255(at_.b * ma);
    const bool modulated = (at_.r & at_.g & at_.b & at_.a) != 255;
    const bool keepsAlpha = target->format->Amask != 0;

    auto* rows = static_cast<uint8_t*>(target->pixels);
    constexpr double kFix = 65536.0;
    for (int y = top; y < bottom; ++y) {
        const double py = y + 0.5;
        // Along the row, u = ua + ux * px; the pixels whose four nearest
        // picture pixels include one of the picture's.
        const double ua = uy * py + u0, va = vy * py + v0;
        double from = left + 0.5, to = right + 0.5;
        narrow(ua, ux, shown.x - 1.0, shown.x + shown.w, from, to);
        narrow(va, vx, shown.y - 1.0, shown.y + shown.h, from, to);
        if (to <= from) continue;
        const int x0 = std::max(left, static_cast<int>(std::floor(from - 0.5)));
        const int x1 = std::min(right, static_cast<int>(std::ceil(to - 0.5)) + 1);
        if (x0 >= x1) continue;
        auto* out = reinterpret_cast<uint32_t*>(rows + static_cast<size_t>(y) * static_cast<size_t>(target->pitch));
        const double pStart = x0 + 0.5;
        int64_t u = static_cast<int64_t>(std::floor((ua + ux * pStart) * kFix));
        int64_t v = static_cast<int64_t>(std::floor((va + vx * pStart) * kFix));
        const int64_t du = static_cast<int64_t>(std::llround(ux * kFix)),
                      dv = static_cast<int64_t>(std::llround(vx * kFix));
        for (int x = x0; x < x1; ++x, u += du, v += dv) {
            const int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
            if (iu < -1 || iv < -1 || iu >= sw || iv >= sh) continue;
            const uint32_t fu = static_cast<uint32_t>(u >> 8) & 0xffu, fv = static_cast<uint32_t>(v >> 8) & 0xffu;
            uint32_t p00, p10, p01, p11;
            if (iu >= 0 && iv >= 0 && iu + 1 < sw && iv + 1 < sh) {
                const uint32_t* q = src + static_cast<size_t>(iv) * static_cast<size_t>(sw) + static_cast<size_t>(iu);
                p00 = q[0], p10 = q[1], p01 = q[sw], p11 = q[sw + 1];
            } else {
                p00 = at(src, sw, sh, iu, iv), p10 = at(src, sw, sh, iu + 1, iv);
                p01 = at(src, sw, sh, iu, iv + 1), p11 = at(src, sw, sh, iu + 1, iv + 1);
            }
            // Most of a turned box is the picture's clear surround.
            if ((p00 | p10 | p01 | p11) == 0) continue;
            uint32_t sp = mix(mix(p00, p10, fu), mix(p01, p11, fu), fv);
            // Inside an opaque part the picture covers what was there.
            if (!modulated && !at_.additive && (p00 & p10 & p01 & p11) >= 0xff000000u) {
                out[x] = keepsAlpha ? sp : (sp & 0x00ffffffu) | (out[x] & 0xff000000u);
                continue;
            }
            if (modulated) {
                const uint32_t sa = div255((sp >> 24) * ma), sr = div255(((sp >> 16) & 0xff) * mr),
                               sg = div255(((sp >> 8) & 0xff) * mg), sb = div255((sp & 0xff) * mb);
                sp = (sa << 24) | (sr << 16) | (sg << 8) | sb;
            }
            if (sp == 0) continue;
            const uint32_t d = out[x], sa = sp >> 24;
            if (at_.additive) {
                const uint32_t dr = std::min(255u, ((d >> 16) & 0xff) + ((sp >> 16) & 0xff));
                const uint32_t dg = std::min(255u, ((d >> 8) & 0xff) + ((sp >> 8) & 0xff));
                const uint32_t db = std::min(255u, (d & 0xff) + (sp & 0xff));
                out[x] = (d & 0xff000000u) | (dr << 16) | (dg << 8) | db;
                continue;
            }
            // Source over: what shows through, d * (255 - sa) / 255 rounded,
            // two channels at a time. A premultiplied channel is never above
            // its alpha, so no sum passes 255.
            const uint32_t keep = 255 - sa;
            uint32_t rb = (d & 0x00ff00ffu) * keep + 0x00800080u;
            rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
            uint32_t ag = ((d >> 8) & 0x00ff00ffu) * keep + 0x00800080u;
            ag = ((ag + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
            const uint32_t blended = sp + (rb | (ag << 8));
            out[x] = keepsAlpha ? blended : (blended & 0x00ffffffu) | (d & 0xff000000u);
        }
    }
}

}  // namespace rl
