#include "platform/render/sdl/span_fill.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace rl {

namespace {

// Positions in half pixels, as SDL keeps them: a vertex cut to its whole
// pixel towards zero, a pixel's centre at an odd count.
struct Half {
    int64_t x, y;
};

Half halfOf(SDL_FPoint p) {
    // Kept within reach of 64-bit edge sums; SDL would overflow far sooner.
    auto whole = [](float v) { return static_cast<int64_t>(static_cast<int>(std::clamp(v, -1e8f, 1e8f))); };
    return {whole(p.x) * 2, whole(p.y) * 2};
}

int64_t cross(Half a, Half b, int64_t cx, int64_t cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

// SDL's top-left rule: which edges own the pixel centres on them.
bool topLeft(Half a, Half b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t floorDiv(int64_t a, int64_t d) { return a >= 0 ? a / d : -((-a + d - 1) / d); }
int64_t ceilDiv(int64_t a, int64_t d) { return -floorDiv(-a, d); }

// SDL's blend of one ARGB pixel over another, a byte lane at a time: the
// source's colour times its alpha (its alpha times 255) plus the target's
// bytes times one less alpha, each shifted down by 8 (not divided by 255).
uint32_t blend(uint32_t src, uint32_t dst, uint32_t a) {
    const uint32_t keep = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t s = (src >> shift) & 0xff, d = (dst >> shift) & 0xff;
        const uint32_t f = shift == 24 ? 0xff : a;
        out |= std::min<uint32_t>(255, ((s * f) >> 8) + ((d * keep) >> 8)) << shift;
    }
    return out;
}

void fillOne(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex& v0, const SDL_Vertex& v1,
             const SDL_Vertex& v2, bool blended) {
    const Half d0 = halfOf(v0.position), d1 = halfOf(v1.position), d2 = halfOf(v2.position);
    const int64_t area = cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;

    // The bounding box in whole pixels, cut to the clip.
    const int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    const int64_t x0 = std::max<int64_t>(minX >> 1, clip.x);
    const int64_t x1 = std::min<int64_t>((minX >> 1) + ((maxX - minX) >> 1), int64_t{clip.x} + clip.w);
    const int64_t y0 = std::max<int64_t>(minY >> 1, clip.y);
    const int64_t y1 = std::min<int64_t>((minY >> 1) + ((maxY - minY) >> 1), int64_t{clip.y} + clip.h);
    if (x0 >= x1 || y0 >= y1) return;

    // Each edge's sum at the centre of pixel (x, y) is rowStart(y) + step * x;
    // a pixel is filled where every edge's sum plus its bias is not negative.
    struct Edge {
        Half a, b;
        int64_t bias, step;
    };
    const Edge edges[3] = {{d1, d2, topLeft(d1, d2, clockwise) ? 0 : -1, -2 * sign * (d2.y - d1.y)},
                           {d2, d0, topLeft(d2, d0, clockwise) ? 0 : -1, -2 * sign * (d0.y - d2.y)},
                           {d0, d1, topLeft(d0, d1, clockwise) ? 0 : -1, -2 * sign * (d1.y - d0.y)}};

    const SDL_Color c = v0.color;
    const uint32_t argb = (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    const uint32_t mapped = SDL_MapRGBA(target->format, c.r, c.g, c.b, c.a);
    if (blended && c.a == 0) return;
    auto* rows = static_cast<uint8_t*>(target->pixels);

    for (int64_t y = y0; y < y1; ++y) {
        const int64_t cy = 2 * y + 1;
        int64_t lo = x0, hi = x1 - 1;
        for (const Edge& e : edges) {
            // The sum at x = 0, bias included.
            const int64_t at0 = sign * ((e.b.x - e.a.x) * (cy - e.a.y) - (e.b.y - e.a.y) * (1 - e.a.x)) + e.bias;
            if (e.step > 0)
                lo = std::max(lo, ceilDiv(-at0, e.step));
            else if (e.step < 0)
                hi = std::min(hi, floorDiv(at0, -e.step));
            else if (at0 < 0)
                hi = lo - 1;
        }
        if (lo > hi) continue;
        auto* px = reinterpret_cast<uint32_t*>(rows + y * target->pitch) + lo;
        const int64_t n = hi - lo + 1;
        if (!blended) {
            std::fill_n(px, n, mapped);
        } else if (c.a == 255) {
            std::fill_n(px, n, argb);
        } else {
            for (int64_t i = 0; i < n; ++i) px[i] = blend(argb, px[i], c.a);
        }
    }
}

}  // namespace

bool canSpanFill(const SDL_Surface* target) {
    if (target == nullptr || target->pixels == nullptr || SDL_MUSTLOCK(target)) return false;
    const SDL_PixelFormat* f = target->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xff0000 && f->Gmask == 0xff00 && f->Bmask == 0xff;
}

bool eachOfOneColour(const SDL_Vertex* v, const int* idx, int count) {
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    for (int i = 0; i + 2 < count; i += 3) {
        const SDL_Color c = v[idx[i]].color;
        if (!same(c, v[idx[i + 1]].color) || !same(c, v[idx[i + 2]].color)) return false;
    }
    return true;
}

void fillTriangles(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex* v, const int* idx, int count,
                   bool blended) {
    SDL_Rect within{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&within, &clip, &within)) return;
    for (int i = 0; i + 2 < count; i += 3) fillOne(target, within, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], blended);
}

}  // namespace rl
