/*
 * Draws smooth-edged shapes in software into a float image and converts that to 32-bit ARGB. A
 * shape is a signed distance function (negative inside, 0 on the edge, in pixels) with a box
 * around it; combinators wrap one function in another, and paints map a place to a colour. Drawing
 * turns distance into coverage and hands it to one blend loop, which visits only pixels near the
 * box, so a box that is too small cuts the shape off. Stored colours are multiplied by their alpha
 * until the conversion divides it out.
 */
#include "platform/render/pixel_image.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <memory>

namespace rl {

namespace {
float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// Eases from 0 at e0 to 1 at e1, level at both ends; e0 and e1 must differ. smooth(0, 4, 1) has t
// = 0.25 and gives 0.0625 * 2.5 = 0.156.
float smooth(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Distance from p to the segment a-b.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = dot(ba, ba);
    const float h = len2 > 0.0f ? clamp01(dot(pa, ba) / len2) : 0.0f;
    return (pa - ba * h).length();
}

Box pointsBox(const std::vector<Vec2>& pts) {
    Box b = Box::empty();
    for (Vec2 p : pts) b = b.unite({p.x, p.y, p.x, p.y});
    return b;
}
}  // namespace

Rgba hex(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}
Rgba mix(Rgba p, Rgba q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}
Rgba lighten(Rgba c, float t) { return mix(c, {1, 1, 1, c.a}, t); }
Rgba darken(Rgba c, float t) { return mix(c, {0, 0, 0, c.a}, t); }
Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

Box Box::unite(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}
Box Box::intersect(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// --- shapes

namespace shape {

Shape circle(Vec2 c, float r) {
    return {[c, r](float x, float y) {
                return Vec2{x - c.x, y - c.y}.length() - r;
            },
            {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape ellipse(Vec2 c, float rx, float ry) {
    // Distance in the unit circle's space, scaled back by the smaller radius:
    // exact on the axes, close enough elsewhere for a one-pixel edge.
    const float k = std::min(rx, ry);
    return {[c, rx, ry, k](float x, float y) {
                const float u = (x - c.x) / rx, v = (y - c.y) / ry;
                const float len = std::sqrt(u * u + v * v);
                // The gradient length keeps the edge one pixel wide at any aspect.
                const float gx = u / rx, gy = v / ry;
                const float g = std::sqrt(gx * gx + gy * gy);
                // The centre has no gradient to divide by. Elsewhere len - 1 over its slope g /
                // len gives pixels: one pixel past the edge on the x axis, len is 1 + 1/rx and the
                // result is 1.
                if (len < 1e-6f) return -k;
                return (len - 1.0f) * len / std::max(g, 1e-6f);
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape roundedRect(float x0, float y0, float x1, float y1, float r) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
    r = std::min(r, std::min(hx, hy));
    return {[=](float x, float y) {
                const float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
                const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                // The first term measures outside the core rectangle that remains without the
                // rounding, the second inside it. For a 20x20 box with r = 4 the centre has qx =
                // qy = -6 and gives 0 - 6 - 4 = -10.
                return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x0, y0, x1, y1}};
}

namespace {
// Segment boxes let a distance search skip segments that cannot be nearer.
struct Segs {
    std::vector<Vec2> a, b;
    std::vector<Box> box;
    void add(Vec2 p, Vec2 q) {
        a.push_back(p);
        b.push_back(q);
        box.push_back({std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)});
    }
    float nearest(float x, float y) const {
        float best2 = 1e30f;
        for (size_t i = 0; i < a.size(); ++i) {
            const Box& bb = box[i];
            const float dx = std::max(std::max(bb.x0 - x, x - bb.x1), 0.0f);
            const float dy = std::max(std::max(bb.y0 - y, y - bb.y1), 0.0f);
            // The distance to the box is a lower bound for that to the segment, so comparing
            // squares is enough to rule it out. Without segments the result is 1e15, far outside.
            if (dx * dx + dy * dy >= best2) continue;
            const float d = segmentDistance({x, y}, a[i], b[i]);
            best2 = std::min(best2, d * d);
        }
        return std::sqrt(best2);
    }
};
}  // namespace

Shape polygon(std::vector<Vec2> pts) {
    const Box b = pointsBox(pts);
    Segs segs;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) segs.add(pts[j], pts[i]);
    return {[pts = std::move(pts), segs = std::move(segs)](float x, float y) {
                bool inside = false;
                const size_t n = pts.size();
                for (size_t i = 0, j = n - 1; i < n; j = i++) {
                    const Vec2 a = pts[j], c = pts[i];
                    // Each edge crossed to the right of the point flips the answer, so an area
                    // enclosed twice counts as outside. Comparing with > at both ends puts a
                    // corner on the same side for both its edges, and leaves out level edges,
                    // whose a.y - c.y would be 0.
                    if ((c.y > y) != (a.y > y) && x < (a.x - c.x) * (y - c.y) / (a.y - c.y) + c.x) inside = !inside;
                }
                const float d = segs.nearest(x, y);
                return inside ? -d : d;
            },
            b};
}

Shape segment(Vec2 a, Vec2 b, float hw) {
    Box box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return {[=](float x, float y) { return segmentDistance({x, y}, a, b) - hw; }, box.grown(hw)};
}

Shape polyline(std::vector<Vec2> pts, float hw) {
    const Box b = pointsBox(pts).grown(hw);
    Segs segs;
    for (size_t i = 1; i < pts.size(); ++i) segs.add(pts[i - 1], pts[i]);
    if (pts.size() == 1) segs.add(pts[0], pts[0]);
    return {[segs = std::move(segs), hw](float x, float y) { return segs.nearest(x, y) - hw; }, b};
}

// Samples the distance at whole pixels and answers later calls by interpolation, which pays off
// for a costly shape drawn several times but smooths detail finer than a pixel. Copies of the
// result share one grid.
Shape baked(const Shape& s, float margin) {
    const Box g = s.bounds.grown(margin + 2.0f);
    const float x0 = std::floor(g.x0), y0 = std::floor(g.y0);
    const int w = static_cast<int>(std::ceil(g.x1 - x0)) + 1, h = static_cast<int>(std::ceil(g.y1 - y0)) + 1;
    auto grid = std::make_shared<std::vector<float>>(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) (*grid)[static_cast<size_t>(y) * w + x] = s.distance(x0 + x, y0 + y);
    return {[grid, x0, y0, w, h](float x, float y) {
                // Outside the grid: the nearest grid value plus the way to it.
                const float gx = std::clamp(x - x0, 0.0f, static_cast<float>(w - 1));
                const float gy = std::clamp(y - y0, 0.0f, static_cast<float>(h - 1));
                const float out = Vec2{x - x0 - gx, y - y0 - gy}.length();
                // The last column and row are read as the far side of the cell before them (tx or
                // ty = 1), so that r0[1] and r1 stay inside the grid.
                const int ix = std::min(static_cast<int>(gx), w - 2), iy = std::min(static_cast<int>(gy), h - 2);
                const float tx = gx - ix, ty = gy - iy;
                const float* r0 = &(*grid)[static_cast<size_t>(iy) * w + ix];
                const float* r1 = r0 + w;
                const float top = r0[0] + (r0[1] - r0[0]) * tx, bottom = r1[0] + (r1[1] - r1[0]) * tx;
                return top + (bottom - top) * ty + out;
            },
            s.bounds};
}

Shape arc(Vec2 c, float r, float a0, float a1, float hw) {
    const float span = a1 - a0;
    const Vec2 e0{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
    const Vec2 e1{c.x + r * std::cos(a1), c.y + r * std::sin(a1)};
    return {[=](float x, float y) {
                float ang = std::atan2(y - c.y, x - c.x) - a0;
                const float twoPi = 2.0f * kPi;
                ang = std::fmod(ang, twoPi);
                // fmod keeps the sign, so this brings the angle past a0 into 0 to 2 pi, across the
                // jump of atan2 too: a0 = 3 and a direction of -3 give -6, then 0.28. It is
                // compared with a1 - a0, so a1 must not lie below a0.
                if (ang < 0.0f) ang += twoPi;
                if (ang <= span) return std::fabs(Vec2{x - c.x, y - c.y}.length() - r) - hw;
                return std::min(Vec2{x - e0.x, y - e0.y}.length(), Vec2{x - e1.x, y - e1.y}.length()) - hw;
            },
            Box{c.x - r, c.y - r, c.x + r, c.y + r}.grown(hw)};
}

// The area under a curve, y growing downwards: from height(x) down to yBottom, between x0 and x1.
// height is called only while the shape is built, not when drawing, but up to 3.5 pixels beyond
// the ends, so it must answer there too.
Shape below(std::function<float(float)> height, float x0, float x1, float yBottom) {
    // The curve and its slope tabulated every half pixel: a hill layer is
    // filled and rimmed at the cost of one lookup per pixel.
    constexpr float kStep = 0.5f;
    const float start = std::floor(x0) - 2.0f;
    const int n = static_cast<int>((x1 + 2.0f - start) / kStep) + 2;
    auto table = std::make_shared<std::vector<std::pair<float, float>>>(static_cast<size_t>(n));
    float top = yBottom;
    for (int i = 0; i < n; ++i) {
        const float x = start + static_cast<float>(i) * kStep;
        const float h = height(x);
        // The rise over one pixel. On a slope of 1 the stored factor is 0.707: a point one pixel
        // above the curve is 0.707 pixels away from it.
        const float slope = height(x + 0.5f) - height(x - 0.5f);
        (*table)[static_cast<size_t>(i)] = {h, 1.0f / std::sqrt(1.0f + slope * slope)};
        if (x >= x0 && x <= x1) top = std::min(top, h);
    }
    return {[table, start, n, x0, x1, yBottom](float x, float y) {
                const float fi = std::clamp((x - start) / kStep, 0.0f, static_cast<float>(n - 2));
                const int i = static_cast<int>(fi);
                const float t = fi - static_cast<float>(i);
                const auto& a = (*table)[static_cast<size_t>(i)];
                const auto& b = (*table)[static_cast<size_t>(i) + 1];
                const float h = a.first + (b.first - a.first) * t;
                const float k = a.second + (b.second - a.second) * t;
                // Vertical distance scaled to the normal distance of a sloped edge.
                float d = (h - y) * k;
                d = std::max(d, y - yBottom);
                d = std::max(d, std::max(x0 - x, x - x1));
                return d;
            },
            {x0, top, x1, yBottom}};
}

Shape unite(const Shape& a, const Shape& b) {
    return {[da = a.distance, db = b.distance](float x, float y) { return std::min(da(x, y), db(x, y)); },
            a.bounds.unite(b.bounds)};
}

Shape unite(std::vector<Shape> parts) {
    Box b = Box::empty();
    for (auto& p : parts) b = b.unite(p.bounds);
    return {[parts = std::move(parts)](float x, float y) {
                float d = 1e30f;
                for (auto& p : parts) {
                    // A part whose box is far away cannot be the nearest edge inside.
                    const Box& pb = p.bounds;
                    // A lower bound for the true distance as long as the box encloses the part,
                    // and negative inside the box. A box that is too tight would lose edges here.
                    const float out = std::max(std::max(pb.x0 - x, x - pb.x1), std::max(pb.y0 - y, y - pb.y1));
                    if (out > d) continue;
                    d = std::min(d, p.distance(x, y));
                }
                return d;
            },
            b};
}

Shape subtract(const Shape& a, const Shape& cut) {
    return {[da = a.distance, dc = cut.distance](float x, float y) { return std::max(da(x, y), -dc(x, y)); }, a.bounds};
}

Shape intersect(const Shape& a, const Shape& b) {
    return {[da = a.distance, db = b.distance](float x, float y) { return std::max(da(x, y), db(x, y)); },
            a.bounds.intersect(b.bounds)};
}

// A positive value grows the shape, a negative one shrinks it; the box is not reduced then, as one
// too large costs only time.
Shape offset(const Shape& s, float by) {
    return {[d = s.distance, by](float x, float y) { return d(x, y) - by; }, s.bounds.grown(std::max(by, 0.0f))};
}

Shape ring(const Shape& s, float hw) {
    return {[d = s.distance, hw](float x, float y) { return std::fabs(d(x, y)) - hw; }, s.bounds.grown(hw)};
}

Shape translate(const Shape& s, Vec2 by) {
    return {[d = s.distance, by](float x, float y) { return d(x - by.x, y - by.y); },
            {s.bounds.x0 + by.x, s.bounds.y0 + by.y, s.bounds.x1 + by.x, s.bounds.y1 + by.y}};
}

Shape rotate(const Shape& s, Vec2 pivot, float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    // The box of the turned box's corners.
    Box b = Box::empty();
    const Box& o = s.bounds;
    for (Vec2 p : {Vec2{o.x0, o.y0}, Vec2{o.x1, o.y0}, Vec2{o.x0, o.y1}, Vec2{o.x1, o.y1}}) {
        const float dx = p.x - pivot.x, dy = p.y - pivot.y;
        const Vec2 q{pivot.x + dx * cs - dy * sn, pivot.y + dx * sn + dy * cs};
        b = b.unite({q.x, q.y, q.x, q.y});
    }
    return {[d = s.distance, pivot, cs, sn](float x, float y) {
                const float dx = x - pivot.x, dy = y - pivot.y;
                return d(pivot.x + dx * cs + dy * sn, pivot.y - dx * sn + dy * cs);
            },
            b};
}

Shape shear(const Shape& s, float pivotY, float k) {
    const Box& o = s.bounds;
    // How far the top and bottom of the box shift. A row moves right by (pivotY - y) * k: with
    // pivotY = 20 and k = 0.5, row 0 moves by 10 and row 20 stays.
    const float s0 = (pivotY - o.y0) * k, s1 = (pivotY - o.y1) * k;
    Box b{o.x0 + std::min(s0, s1), o.y0, o.x1 + std::max(s0, s1), o.y1};
    // Measured along the row, the distance to an edge that was upright and now slants is too long;
    // for k = 0.5 it is scaled by 0.894.
    const float norm = 1.0f / std::sqrt(1.0f + k * k);
    return {[d = s.distance, pivotY, k, norm](float x, float y) { return d(x - (pivotY - y) * k, y) * norm; }, b};
}

}  // namespace shape

// --- paints

namespace paint {

Paint solid(Rgba c) {
    return [c](float, float) { return c; };
}

namespace {
// Needs at least one stop, in ascending order. Before the first and after the last their colours
// hold; two stops at one position make a hard change.
Rgba sampleStops(const std::vector<std::pair<float, Rgba>>& stops, float t) {
    if (t <= stops.front().first) return stops.front().second;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].first) {
            const float span = stops[i].first - stops[i - 1].first;
            const float u = span > 0.0f ? (t - stops[i - 1].first) / span : 1.0f;
            return mix(stops[i - 1].second, stops[i].second, u);
        }
    return stops.back().second;
}
}  // namespace

Paint linear(Vec2 p0, Vec2 p1, std::vector<std::pair<float, Rgba>> stops) {
    assert(!stops.empty());
    const Vec2 d = p1 - p0;
    // The share of the way from p0 to p1 is a projection on their line: for (0, 0) to (0, 10), the
    // point (7, 5) gives 50 / 100 = 0.5. Equal points would divide by 0; with this floor the share
    // is 0 everywhere.
    const float len2 = std::max(dot(d, d), 1e-6f);
    return [=, stops = std::move(stops)](float x, float y) {
        return sampleStops(stops, dot(Vec2{x, y} - p0, d) / len2);
    };
}

Paint linear(Vec2 p0, Vec2 p1, Rgba c0, Rgba c1) { return linear(p0, p1, {{0.0f, c0}, {1.0f, c1}}); }

Paint radial(Vec2 c, float r, std::vector<std::pair<float, Rgba>> stops) {
    assert(!stops.empty());
    return [=, stops = std::move(stops)](float x, float y) {
        return sampleStops(stops, Vec2{x - c.x, y - c.y}.length() / std::max(r, 1e-6f));
    };
}

Paint radial(Vec2 c, float r, Rgba inner, Rgba outer) { return radial(c, r, {{0.0f, inner}, {1.0f, outer}}); }

}  // namespace paint

// Repeatable noise from 0 to 1: the corners of a lattice with cells `scale` pixels wide get hashed
// values, which are blended across the cell. The weights are eased so that no creases show at cell
// borders. `scale` must not be 0.
float valueNoise(float x, float y, float scale, uint32_t seed) {
    auto hash = [seed](int ix, int iy) {
        uint32_t h =
            static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
    };
    const float fx = x / scale, fy = y / scale;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = smooth(0, 1, fx - ix), ty = smooth(0, 1, fy - iy);
    const float a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

// --- the image

PixelImage::PixelImage(int width, int height) : PixelImage(width, height, 0, std::max(height, 1)) {}

// Holds only the given band of rows, but drawing keeps to whole-image coordinates, so bands can be
// drawn apart with the same calls and joined. The size of px_ uses w_, which must therefore be
// declared before it.
PixelImage::PixelImage(int width, int height, int firstRow, int rows)
    : w_(std::max(width, 1)),
      h_(std::max(height, 1)),
      top_(firstRow),
      rows_(rows),
      px_(static_cast<size_t>(w_) * static_cast<size_t>(std::max(rows, 0)) * 4, 0.0f) {
    assert(firstRow >= 0 && rows >= 1 && firstRow + rows <= h_);
}

void PixelImage::clear(Rgba c) {
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * c.a;
        px_[i + 1] = c.g * c.a;
        px_[i + 2] = c.b * c.a;
        px_[i + 3] = c.a;
    }
}

// Fills, shadows and glows all end here. Coverage and paint are asked at pixel centres, the paint
// only where there is coverage; its colour must not be multiplied by alpha yet.
template <class Cover>
void PixelImage::blendBox(const Box& b, const Paint& p, float opacity, Cover&& coverage) {
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x0)) - 1);
    const int y0 = std::max(top_, static_cast<int>(std::floor(b.y0)) - 1);
    const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(b.x1)) + 1);
    const int y1 = std::min(top_ + rows_ - 1, static_cast<int>(std::ceil(b.y1)) + 1);
    for (int y = y0; y <= y1; ++y) {
        float* row = &px_[(static_cast<size_t>(y - top_) * w_) * 4];
        const float fy = y + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float fx = x + 0.5f;
            const float cov = coverage(fx, fy);
            if (cov <= 0.0f) continue;
            const Rgba c = p(fx, fy);
            const float a = clamp01(c.a * cov * opacity);
            if (a <= 0.0f) continue;
            float* q = row + x * 4;
            const float k = 1.0f - a;
            // Old and new colour are both multiplied by alpha here: red with a = 0.5 over opaque
            // white gives 1, 0.5, 0.5 and alpha 1.
            q[0] = c.r * a + q[0] * k;
            q[1] = c.g * a + q[1] * k;
            q[2] = c.b * a + q[2] * k;
            q[3] = a + q[3] * k;
        }
    }
}

// A pixel whose centre lies on the edge is half covered, one 0.25 inside gets 0.75, and from half
// a pixel inside it is full. This is why distances have to be in pixels.
void PixelImage::fill(const Shape& s, const Paint& p, float opacity) {
    blendBox(s.bounds, p, opacity, [&](float x, float y) { return clamp01(0.5f - s.distance(x, y)); });
}

void PixelImage::stroke(const Shape& s, float width, Rgba c) { fill(shape::ring(s, width * 0.5f), c); }

// Covers the whole enlarged shape, its inside included, so it has to come before the shape's own
// fill for a rim to remain.
void PixelImage::outline(const Shape& s, float width, Rgba c) { fill(shape::offset(s, width), c); }

void PixelImage::shadow(const Shape& s, Vec2 by, float blur, Rgba c) {
    // The floor keeps the easing from dividing by 0 without blur. With blur 4 the shadow is full 4
    // pixels inside the moved edge, half on it and gone 4 pixels outside.
    const float soft = std::max(blur, 0.5f);
    Box b = s.bounds.grown(soft);
    b = {b.x0 + by.x, b.y0 + by.y, b.x1 + by.x, b.y1 + by.y};
    blendBox(b, paint::solid(c), 1.0f,
             [&](float x, float y) { return 1.0f - smooth(-soft, soft, s.distance(x - by.x, y - by.y)); });
}

void PixelImage::innerGlow(const Shape& s, float depth, Rgba c) {
    blendBox(s.bounds, paint::solid(c), 1.0f, [&](float x, float y) {
        const float d = s.distance(x, y);
        if (d > 0.5f) return 0.0f;
        // The first factor is the soft edge of a fill, the second fades inwards: with depth 10, a
        // point 5 pixels inside gets 0.5 and one 10 pixels inside nothing.
        return clamp01(0.5f - d) * (1.0f - clamp01(-d / depth));
    });
}

Rgba PixelImage::pixel(int x, int y) const {
    assert(x >= 0 && x < w_ && y >= top_ && y < top_ + rows_);
    const float* q = &px_[(static_cast<size_t>(y - top_) * w_ + x) * 4];
    return {q[0], q[1], q[2], q[3]};
}

std::vector<uint32_t> PixelImage::toArgb() const {
    std::vector<uint32_t> out(static_cast<size_t>(w_) * rows_);
    toArgb(out.data());
    return out;
}

// `out` needs room for the width times the rows held; its first entry belongs to the first row
// held, not to row 0 of the whole image.
void PixelImage::toArgb(uint32_t* out) const {
    const size_t n = static_cast<size_t>(w_) * rows_;
    for (size_t i = 0; i < n; ++i) {
        const float* q = &px_[i * 4];
        const float a = clamp01(q[3]);
        auto ch = [a](float v) {
            // Divides the alpha out again: red at half alpha is stored as 0.5 with alpha 0.5 and
            // comes out as 0x80FF0000. Where alpha is 0 the colour is 0 as well.
            const float s = a > 0.0f ? clamp01(v / a) : 0.0f;
            return static_cast<uint32_t>(s * 255.0f + 0.5f);
        };
        const uint32_t a8 = static_cast<uint32_t>(a * 255.0f + 0.5f);
        out[i] = (a8 << 24) | (ch(q[0]) << 16) | (ch(q[1]) << 8) | ch(q[2]);
    }
}

}  // namespace rl
