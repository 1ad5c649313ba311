/*
 * Turns control points into the sampled curve, normals, arc lengths and pebbles of a ground, and
 * answers height queries on it. setControlPoints builds all of this once into a new geometry, then
 * hands the same samples to the object's ChainCollider, so drawing, heightAt and physics share one
 * polyline. Until it has run, the accessors give empty lists and heightAt gives 0.
 */
#include "platform/render/terrain_shape.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "platform/core/scene_object.hpp"
#include "platform/physics/collider.hpp"

namespace rl {

namespace {

// Catmull-Rom slopes dy/dx, flat at the two ends.
std::vector<float> slopes(const std::vector<Vec2>& p) {
    std::vector<float> m(p.size(), 0.0f);
    for (size_t i = 1; i + 1 < p.size(); ++i) m[i] = (p[i + 1].y - p[i - 1].y) / (p[i + 1].x - p[i - 1].x);
    return m;
}

// Slopes are per metre while t runs from 0 to 1 across the interval, hence the factor h on ma and
// mb.
float hermite(Vec2 a, Vec2 b, float ma, float mb, float x) {
    const float h = b.x - a.x;
    const float t = (x - a.x) / h;
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.y + (t3 - 2 * t2 + t) * h * ma + (-2 * t3 + 3 * t2) * b.y + (t3 - t2) * h * mb;
}

const std::vector<Vec2>& empty() {
    static const std::vector<Vec2> none;
    return none;
}

}  // namespace

std::vector<Vec2> sampleGroundCurve(const std::vector<Vec2>& p, float step) {
    std::vector<Vec2> out;
    if (p.size() < 2) return p;
    const std::vector<float> m = slopes(p);
    out.reserve(static_cast<size_t>((p.back().x - p.front().x) / step) + p.size() + 1);
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const float h = p[i + 1].x - p[i].x;
        // The small subtraction keeps rounding from adding a sample: at step 1, a 3 m interval
        // gives 3 pieces and a 2.5 m one also 3, each 0.83 m.
        const int n = std::max(1, static_cast<int>(std::ceil(h / step - 1e-4f)));
        for (int k = 0; k < n; ++k) {
            const float x = p[i].x + h * static_cast<float>(k) / static_cast<float>(n);
            // Each interval emits its start but not its end, so shared control points appear once,
            // at their exact height.
            out.push_back({x, k == 0 ? p[i].y : hermite(p[i], p[i + 1], m[i], m[i + 1], x)});
        }
    }
    out.push_back(p.back());
    return out;
}

void TerrainShape::setControlPoints(std::vector<Vec2> points, float step) {
    assert(points.size() >= 2 && step > 0.0f);
    for (size_t i = 1; i < points.size(); ++i) assert(points[i].x > points[i - 1].x);
    // A fresh object, never an edit in place: copies sharing the old geometry keep it.
    auto g = std::make_shared<TerrainGeometry>();
    g->curve = sampleGroundCurve(points, step);
    g->control = std::move(points);
    const auto& c = g->curve;
    const size_t n = c.size();
    g->normal.resize(n);
    g->along.resize(n);
    float lowest = c[0].y;
    for (size_t i = 0; i < n; ++i) {
        // The chord between both neighbours, one-sided at the ends, turned a quarter left; as x
        // increases, the normal points up.
        const Vec2 d = c[std::min(i + 1, n - 1)] - c[i == 0 ? 0 : i - 1];
        const float len = std::max(d.length(), 1e-6f);
        g->normal[i] = {-d.y / len, d.x / len};
        g->along[i] = i == 0 ? 0.0f : g->along[i - 1] + (c[i] - c[i - 1]).length();
        lowest = std::min(lowest, c[i].y);
    }
    g->bottom = lowest - kDepthBelowLowest;
    geometry_ = g;  // heightAt below reads the new curve

    // Pebbles scattered through the upper body, the same for every copy.
    uint32_t seed = 2166136261u;
    for (Vec2 q : g->control) seed = (seed ^ static_cast<uint32_t>(q.x * 131.0f + q.y * 7919.0f)) * 16777619u;
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    const float x0 = c.front().x, x1 = c.back().x;
    const int count = static_cast<int>((x1 - x0) / 1.1f);
    g->specks.reserve(static_cast<size_t>(count) * 4);
    for (int i = 0; i < count; ++i) {
        const float x = x0 + 0.4f + rnd() * (x1 - x0 - 0.8f);
        // The product of two draws leans towards 0, so pebbles crowd near the top, their centres
        // 0.95 to 7.95 m below the curve.
        const float y = heightAt(x) - 0.95f - rnd() * rnd() * 7.0f;
        const float s = 0.1f + rnd() * 0.22f;
        const float k = 0.55f + rnd() * 0.3f;
        g->specks.insert(g->specks.end(), {{x - s, y}, {x, y - s * k}, {x + s, y}, {x, y + s * k}});
    }
    if (ChainCollider* chain = object().get<ChainCollider>()) {
        chain->points = g->curve;
        // Ghost points set earlier do not survive new points; set them after this call.
        chain->ghostBefore.reset();
        chain->ghostAfter.reset();
        if (chain->inWorld()) chain->rebuild();
    }
}

const std::vector<Vec2>& TerrainShape::controlPoints() const { return geometry_ ? geometry_->control : empty(); }
const std::vector<Vec2>& TerrainShape::curve() const { return geometry_ ? geometry_->curve : empty(); }

float TerrainShape::heightAt(float x) const {
    if (!geometry_ || geometry_->curve.empty()) return 0.0f;
    const auto& c = geometry_->curve;
    if (x <= c.front().x) return c.front().y;
    if (x >= c.back().x) return c.back().y;
    // The two returns above leave x strictly inside, so the sample found has one before it.
    auto it = std::upper_bound(c.begin(), c.end(), x, [](float v, Vec2 p) { return v < p.x; });
    const Vec2 b = *it, a = *(it - 1);
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

}  // namespace rl
