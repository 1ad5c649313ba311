#include "content/art/scenery_tile.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/polygon_shape.hpp"

namespace rl::art {

namespace {

// How far (a share of the sampling step) a dropped sample may lie off the
// straight line between the samples kept on either side: a fortieth of a
// step of about ten pixels is a quarter of a pixel, which does not show.
constexpr float kStraightTolerance = 1.0f / 40.0f;

// The samples (indices, first and last always) to keep of a band's two
// curves, sampled at the same x: a sample whose top and bottom both lie on
// the lines between the ones kept around it, within `tolerance`, adds
// triangles and nothing that shows. Level floors and long gentle slopes go
// from dozens of columns to a few.
std::vector<int> straightRunsDropped(const std::vector<Vec2>& tops, const std::vector<Vec2>& bottoms, float tolerance) {
    const int n = static_cast<int>(tops.size());
    std::vector<int> keep{0};
    auto within = [&](int a, int b) {
        for (int i = a + 1; i < b; ++i)
            for (const std::vector<Vec2>* c : {&tops, &bottoms}) {
                const Vec2 p = (*c)[static_cast<size_t>(a)], q = (*c)[static_cast<size_t>(b)];
                const Vec2 r = (*c)[static_cast<size_t>(i)];
                const float t = (r.x - p.x) / (q.x - p.x);
                if (std::fabs(p.y + (q.y - p.y) * t - r.y) > tolerance) return false;
            }
        return true;
    };
    int a = 0;
    while (a < n - 1) {
        int b = a + 1;
        while (b + 1 < n && within(a, b + 1)) ++b;
        keep.push_back(b);
        a = b;
    }
    return keep;
}

// One kept sample of a band: its two curves' heights at x.
struct Column {
    float x, top, bottom;
};

// The quadrilateral between x0 and x1 whose upper edge runs from top0 to top1
// and lower edge from bottom0 to bottom1, as the triangles of it that are not
// empty.
void addQuad(SceneryMesh& m, float x0, float x1, float top0, float top1, float bottom0, float bottom1) {
    const int b = static_cast<int>(m.points.size());
    m.points.insert(m.points.end(), {{x0, top0}, {x0, bottom0}, {x1, top1}, {x1, bottom1}});
    if (top0 > bottom0) m.triangles.insert(m.triangles.end(), {b, b + 1, b + 3});
    if (top1 > bottom1) m.triangles.insert(m.triangles.end(), {b, b + 3, b + 2});
}

// A band's columns as triangles. Drawn column by column, a band is a row of
// slivers a step wide and as tall as the band, and a rasteriser fills a
// sliver's every pixel on its slow path (the blocks an edge runs through):
// such slivers cost twice what a broad shape of their area does. So the band
// is one rectangle from its lowest crest down to its highest floor, with the
// columns only above and below it, each reaching a little into the rectangle
// so that no hairline opens where they meet it.
void addBand(SceneryMesh& m, const std::vector<Column>& c, float step) {
    float crest = c.front().top, floor = c.front().bottom;
    for (const Column& k : c) crest = std::min(crest, k.top), floor = std::max(floor, k.bottom);
    if (crest - floor < 2.0f * step) {
        for (size_t i = 0; i + 1 < c.size(); ++i)
            addQuad(m, c[i].x, c[i + 1].x, c[i].top, c[i + 1].top, c[i].bottom, c[i + 1].bottom);
        return;
    }
    const float overlap = step * 0.25f;
    addQuad(m, c.front().x, c.back().x, crest, crest, floor, floor);
    for (size_t i = 0; i + 1 < c.size(); ++i) {
        const Column &a = c[i], &b = c[i + 1];
        if (a.top > crest || b.top > crest) addQuad(m, a.x, b.x, a.top, b.top, crest - overlap, crest - overlap);
        if (a.bottom < floor || b.bottom < floor)
            addQuad(m, a.x, b.x, floor + overlap, floor + overlap, a.bottom, b.bottom);
    }
}

}  // namespace

std::vector<SceneryMesh> meshesOf(const SceneryTile& tile, float step) {
    std::vector<SceneryMesh> out;
    for (const SceneryPiece& piece : tile.pieces) {
        SceneryMesh m{piece.colour, {}, {}};
        for (SceneryBand band : piece.bands) {
            if (band.x1 <= band.x0) continue;
            const bool across = band.x0 <= 0.0f && band.x1 >= tile.width;
            // A band that runs to an end of the tile reaches a little past
            // it, under the next tile's, so that no hairline of sky shows
            // where two tiles meet however the edge falls on the pixels.
            if (band.x0 <= 0.0f) band.x0 -= kTileOverlap;
            if (band.x1 >= tile.width) band.x1 += kTileOverlap;
            const int n = std::max(1, static_cast<int>(std::ceil((band.x1 - band.x0) / step)));
            std::vector<Vec2> tops, bottoms;
            for (int i = 0; i <= n; ++i) {
                const float x = band.x0 + (band.x1 - band.x0) * static_cast<float>(i) / static_cast<float>(n);
                const float top = band.top(x);
                // Where the curves cross, the band is empty rather than turned over.
                tops.push_back({x, top});
                bottoms.push_back({x, std::min(band.bottom(x), top)});
            }
            if (across) {
                float top = tops[0].y, floor = bottoms[0].y;
                for (size_t i = 0; i < tops.size(); ++i)
                    top = std::min(top, tops[i].y), floor = std::max(floor, bottoms[i].y);
                if (top > floor && (m.coverTop <= m.coverFloor || top > m.coverTop))
                    m.coverTop = top, m.coverFloor = floor;
            }
            std::vector<Column> columns;
            for (int i : straightRunsDropped(tops, bottoms, step * kStraightTolerance))
                columns.push_back({tops[static_cast<size_t>(i)].x, tops[static_cast<size_t>(i)].y,
                                   bottoms[static_cast<size_t>(i)].y});
            addBand(m, columns, step);
        }
        for (const std::vector<Vec2>& poly : piece.polygons) {
            const int base = static_cast<int>(m.points.size());
            const std::vector<int> tris = triangulate(poly);
            m.points.insert(m.points.end(), poly.begin(), poly.end());
            for (int i : tris) m.triangles.push_back(base + i);
        }
        if (!m.triangles.empty()) out.push_back(std::move(m));
    }
    return out;
}

void paintScenery(PixelImage& img, const SceneryTile& tile, const ScenePlacement& at, Rgba tint, float grow) {
    const float s = at.pixelsPerMetre;
    auto toPx = [&](Vec2 p) { return Vec2{at.foot.x + p.x * s, at.foot.y - p.y * s}; };
    for (const SceneryPiece& piece : tile.pieces) {
        const Rgba c{piece.colour.r * tint.r, piece.colour.g * tint.g, piece.colour.b * tint.b,
                     piece.colour.a * tint.a};
        std::vector<Shape> parts;
        for (const SceneryBand& band : piece.bands) {
            const float px0 = at.foot.x + band.x0 * s, px1 = at.foot.x + band.x1 * s;
            auto top = [&band, &at, s](float px) { return at.foot.y - band.top((px - at.foot.x) / s) * s; };
            auto bottom = [&band, &at, s](float px) {
                const float x = (px - at.foot.x) / s;
                return at.foot.y - std::min(band.bottom(x), band.top(x)) * s;
            };
            // Far below the picture: the band's lower curve is then the only floor.
            const float floor = static_cast<float>(img.height()) + 4.0f;
            const Shape under = shape::below(top, px0, px1, floor + 1e4f);
            const Shape notBelow = shape::below(bottom, px0 - 2.0f, px1 + 2.0f, floor + 2e4f);
            parts.push_back(
                shape::intersect(shape::subtract(under, notBelow), shape::roundedRect(px0, -1e4f, px1, floor, 0.0f)));
        }
        for (const std::vector<Vec2>& poly : piece.polygons) {
            std::vector<Vec2> px;
            px.reserve(poly.size());
            for (Vec2 p : poly) px.push_back(toPx(p));
            parts.push_back(shape::polygon(std::move(px)));
        }
        if (parts.empty()) continue;
        const Shape all = shape::unite(std::move(parts));
        img.fill(grow > 0.0f ? shape::offset(all, grow) : all, c);
    }
}

std::function<float(float)> tileRidge(float width, float edge, std::vector<float> bumps, float lean) {
    return [=](float x) {
        const float t = 2.0f * kPi * x / width;
        float h = edge;
        // (1 - cos n t) / 2 is n rounded hills, level at both ends of the tile.
        for (size_t i = 0; i < bumps.size(); ++i)
            h += bumps[i] * 0.5f * (1.0f - std::cos(static_cast<float>(i + 1) * t));
        // Zero, and level, at both ends too.
        return h + lean * (std::sin(t) - 0.5f * std::sin(2.0f * t));
    };
}

float SceneryDice::next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>((state_ >> 8) & 0xffffu) / 65535.0f;
}

std::vector<Vec2> circlePoints(Vec2 c, float r, int segments) {
    std::vector<Vec2> p;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

std::vector<Vec2> boxPoints(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

}  // namespace rl::art
