#include "platform/render/polygon_shape.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace rl {

namespace {
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the edge of the counter-clockwise triangle a, b, c.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}
}  // namespace

float polygonArea(const std::vector<Vec2>& pts) {
    double a = 0.0;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        a += static_cast<double>(pts[j].x) * pts[i].y - static_cast<double>(pts[i].x) * pts[j].y;
    return static_cast<float>(a * 0.5);
}

std::vector<int> triangulate(const std::vector<Vec2>& pts) {
    std::vector<int> out;
    if (pts.size() < 3) return out;
    // Work counter-clockwise, skipping repeated points.
    std::vector<int> ring;
    for (int i = 0; i < static_cast<int>(pts.size()); ++i)
        if (ring.empty() || !(pts[ring.back()] == pts[i])) ring.push_back(i);
    if (ring.size() > 1 && pts[ring.front()] == pts[ring.back()]) ring.pop_back();
    if (ring.size() < 3) return out;
    if (polygonArea(pts) < 0.0f) std::reverse(ring.begin(), ring.end());

    out.reserve((ring.size() - 2) * 3);
    size_t guard = 0;
    size_t i = 0;
    while (ring.size() > 3) {
        const size_t n = ring.size();
        const int ia = ring[(i + n - 1) % n], ib = ring[i % n], ic = ring[(i + 1) % n];
        const Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
        const float turn = cross(a, b, c);
        bool ear = turn > 0.0f;
        if (ear) {
            for (size_t k = 0; k < n && ear; ++k) {
                const int ik = ring[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                const Vec2 p = pts[ik];
                if (p == a || p == b || p == c) continue;
                if (inTriangle(p, a, b, c)) ear = false;
            }
        } else if (turn == 0.0f) {
            // A straight-through point adds nothing: drop it.
            ring.erase(ring.begin() + static_cast<long>(i % n));
            guard = 0;
            continue;
        }
        if (ear) {
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i % n));
            guard = 0;
            if (i >= ring.size()) i = 0;
            continue;
        }
        ++i;
        if (i >= ring.size()) i = 0;
        // No ear found in a whole round: the polygon is not simple. Fan the rest
        // so that something is drawn rather than nothing.
        if (++guard > ring.size()) {
            for (size_t k = 1; k + 1 < ring.size(); ++k) out.insert(out.end(), {ring[0], ring[k], ring[k + 1]});
            return out;
        }
    }
    if (cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) != 0.0f) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

void PolygonShape::setPoser(Component& poser) {
    assert(dynamic_cast<ShapePoser*>(&poser) != nullptr && "a shape's poser is a ShapePoser");
    poser_ = &poser;
}

void PolygonShape::askPoser() const {
    // The poser sets this shape's points through its own (non-const) hold on
    // it; a shape whose poser went keeps the pose it was last given.
    if (Component* c = poser_.get())
        if (auto* p = dynamic_cast<ShapePoser*>(c)) p->poseShapes();
}

void PolygonShape::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    triangles_ = triangulate(points_);
}

void PolygonShape::setMesh(std::vector<Vec2> points, std::vector<int> triangles) {
    assert(triangles.size() % 3 == 0);
    assert(std::all_of(triangles.begin(), triangles.end(),
                       [&](int i) { return i >= 0 && i < static_cast<int>(points.size()); }));
    points_ = std::move(points);
    triangles_ = std::move(triangles);
    // A bad mesh draws nothing rather than reading past its points.
    if (triangles_.size() % 3 != 0 || std::any_of(triangles_.begin(), triangles_.end(), [&](int i) {
            return i < 0 || i >= static_cast<int>(points_.size());
        }))
        triangles_.clear();
}

void PolygonShape::setCircle(float radius, int segments) {
    if (segments < 3) segments = 3;
    std::vector<Vec2> p;
    p.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    setPoints(std::move(p));
}

}  // namespace rl
