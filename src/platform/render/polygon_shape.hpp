#pragma once
// A world-space drawable: a simple polygon in the object's local coordinates
// (world units, y up) filled with one colour, with an optional outline along
// all its edges or along an open run of them (a grass rim on top of a ground
// shape). The polygon is triangulated once when its points are set; copies of
// the component share nothing and need no new triangulation. A shape can also
// be a ready-made mesh: many separate pieces of one colour (the trees of a far
// hill) in one draw.

#include <limits>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rl {

// Ear clipping of a simple polygon given in either winding. Returns indices
// into `points`, three per triangle; empty for fewer than three usable points.
std::vector<int> triangulate(const std::vector<Vec2>& points);
// Signed area: positive for counter-clockwise points in a y-up frame.
float polygonArea(const std::vector<Vec2>& points);

// What sets a shape's points only when somebody reads them (the renderer
// drawing them, a test), rather than every frame whether anyone looks or not:
// a shape that has one asks it before each read, and it poses the shape if
// what the shape follows has moved since.
class ShapePoser {
public:
    virtual void poseShapes() = 0;

protected:
    ~ShapePoser() = default;
};

class PolygonShape : public ComponentOf<PolygonShape> {
public:
    Color color{0.5f, 0.5f, 0.5f, 1.0f};
    Color outlineColor{0.1f, 0.1f, 0.12f, 1.0f};
    float outlineWidth = 0.0f;  // world units; 0 draws no outline
    // How many points, from the first, the outline runs through as an open
    // line; -1 outlines the closed polygon.
    int outlinePoints = -1;
    int layer = 0;  // higher layers draw later, then hierarchy order
    // Local y below which the shape is hidden behind what is drawn over it,
    // set by its owner each frame (scenery behind the ground and the hills in
    // front of it); that part is not drawn. Only an upright shape is cut.
    float hiddenBelow = -std::numeric_limits<float>::infinity();

    void setPoints(std::vector<Vec2> points);
    // Triangles given as they are, three indices into `points` each, which
    // need not form one polygon; the outline, if any, still runs through the
    // points in order. An index outside `points` is a programming fault.
    void setMesh(std::vector<Vec2> points, std::vector<int> triangles);
    // A regular polygon of `segments` sides approximating a circle (wheels).
    void setCircle(float radius, int segments = 28);
    const std::vector<Vec2>& points() const {
        askPoser();
        return points_;
    }
    const std::vector<int>& triangles() const {
        askPoser();
        return triangles_;
    }
    // `poser`, a component that outlives its shapes or takes them with it,
    // poses this shape before its points or triangles are read. A copy of the
    // shape asks the poser's copy when the two were copied together.
    void setPoser(Component& poser);

private:
    void askPoser() const;
    std::vector<Vec2> points_;
    std::vector<int> triangles_;
    Ref<Component> poser_;
};

}  // namespace rl
