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

// SDL's blend of a colour over the target, a byte lane at a time: the
// colour's bytes times its alpha (its alpha byte times 255), plus the
// target's bytes times one less alpha, each product shifted down by 8 (not
// divided by 255). The colour's part is the same for every pixel.
struct Blend {
    uint32_t own;   // the colour's part, every lane
    uint32_t keep;  // 255 - alpha
    explicit Blend(uint32_t argb) : keep(255 - (argb >> 24)) {
        const uint32_t a = argb >> 24;
        own = ((((argb & 0xff00ff) * a) >> 8) & 0xff00ff) | ((((argb >> 8) & 0xff) * a) & 0xff00) |
              ((((argb >> 24) * 255) >> 8) << 24);
    }
    // No lane carries into the next: each sum is at most 254.
    uint32_t over(uint32_t d) const {
        return own + ((((d & 0xff00ff) * keep) >> 8) & 0xff00ff) + ((((d >> 8) & 0xff00ff) * keep) & 0xff00ff00);
    }
};

// floor(value / divisor) for a value that grows by `perRow` a row and a
// divisor above zero, kept as a quotient and a remainder: a row's bound
// costs additions, not a division.
struct FloorTracker {
    int64_t q = 0, r = 0, dq = 0, dr = 0, divisor = 1;
    FloorTracker(int64_t value, int64_t perRow, int64_t d) : divisor(d) {
        q = floorDiv(value, d);
        r = value - q * d;
        dq = floorDiv(perRow, d);
        dr = perRow - dq * d;
    }
    void nextRow() {
        q += dq;
        r += dr;
        if (r >= divisor) r -= divisor, ++q;
    }
};

void fillOne(SDL_Surface* target, const SDL_Rect& clip, const SDL_Vertex& v0, const SDL_Vertex& v1,
             const SDL_Vertex& v2, bool blended) {
    const Half d[3] = {halfOf(v0.position), halfOf(v1.position), halfOf(v2.position)};
    const int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;
    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    const SDL_Color c = v0.color;
    if (blended && c.a == 0) return;

    // The bounding box in whole pixels, cut to the clip.
    const int64_t minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int64_t x0 = std::max<int64_t>(minX >> 1, clip.x);
    const int64_t x1 = std::min<int64_t>((minX >> 1) + ((maxX - minX) >> 1), int64_t{clip.x} + clip.w);
    if (x0 >= x1) return;

    // Each edge's sum at the centre of pixel (x, y), plus its bias, is
    // start + perRow * y + step * x; a pixel is filled where no edge's is
    // negative. Edge k is the one facing corner k, as SDL orders them.
    struct Edge {
        int64_t start, perRow, step;
    };
    Edge edges[3];
    for (int k = 0; k < 3; ++k) {
        const Half a = d[(k + 1) % 3], b = d[(k + 2) % 3];
        const int64_t bias = topLeft(a, b, clockwise) ? 0 : -1;
        edges[k] = {sign * ((b.x - a.x) * (1 - a.y) - (b.y - a.y) * (1 - a.x)) + bias, 2 * sign * (b.x - a.x),
                    -2 * sign * (b.y - a.y)};
    }

    const uint32_t argb = (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    const uint32_t fill = blended ? argb : SDL_MapRGBA(target->format, c.r, c.g, c.b, c.a);
    const bool copy = !blended || c.a == 255;
    const Blend blend(argb);
    auto* rows = static_cast<uint8_t*>(target->pixels);

    // The rows from the top corner to the middle one, then to the bottom
    // one. Corners lie on whole pixels and centres halfway between, so no
    // row's centres lie on a corner's level: in the upper rows only the two
    // edges from the top corner can leave a centre out, in the lower rows
    // only the two to the bottom corner. An edge whose sum grows along a row
    // bounds the row's span from the left, x >= -floor(sum / step); one
    // whose sum falls, from the right, x <= floor(sum / -step).
    int top = 0, mid = 1, low = 2;
    if (d[mid].y < d[top].y) std::swap(mid, top);
    if (d[low].y < d[mid].y) std::swap(low, mid);
    if (d[mid].y < d[top].y) std::swap(mid, top);
    auto fillRows = [&](int64_t from, int64_t to, const Edge& p, const Edge& q) {
        from = std::max<int64_t>(from, clip.y);
        to = std::min<int64_t>(to, int64_t{clip.y} + clip.h);
        if (from >= to) return;
        const Edge& leftEdge = p.step > 0 ? p : q;
        const Edge& rightEdge = p.step > 0 ? q : p;
        // Both bound the same side only for a sliver with no centre inside.
        if (leftEdge.step <= 0 || rightEdge.step >= 0) return;
        FloorTracker left(leftEdge.start + leftEdge.perRow * from, leftEdge.perRow, leftEdge.step);
        FloorTracker right(rightEdge.start + rightEdge.perRow * from, rightEdge.perRow, -rightEdge.step);
        for (int64_t y = from; y < to; ++y, left.nextRow(), right.nextRow()) {
            const int64_t lo = std::max(x0, -left.q), hi = std::min(x1 - 1, right.q);
            if (lo > hi) continue;
            auto* px = reinterpret_cast<uint32_t*>(rows + y * target->pitch);
            if (copy)
                for (int64_t x = lo; x <= hi; ++x) px[x] = fill;
            else
                for (int64_t x = lo; x <= hi; ++x) px[x] = blend.over(px[x]);
        }
    };
    fillRows(d[top].y >> 1, d[mid].y >> 1, edges[low], edges[mid]);
    fillRows(d[mid].y >> 1, d[low].y >> 1, edges[top], edges[mid]);
}

}  // namespace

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
