#pragma once
// An RGBA picture drawn in code, for the game's procedural art. Shapes are
// signed distance functions (negative inside, in pixels), which makes every
// edge anti-aliased and makes outlines, glows and soft shadows one call each.
// Paints give the colour at a point: flat, linear or radial gradients, or any
// function. Pure C++; the sprite library turns the result into textures.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.hpp"

namespace rl {

// Straight (not premultiplied) colour, 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha.
Rgba hex(uint32_t rgb, float alpha = 1.0f);
Rgba mix(Rgba p, Rgba q, float t);
Rgba lighten(Rgba c, float amount);  // towards white
Rgba darken(Rgba c, float amount);   // towards black
Rgba withAlpha(Rgba c, float a);

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    static Box empty() { return {1e9f, 1e9f, -1e9f, -1e9f}; }
    Box grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    Box unite(const Box& o) const;
    Box intersect(const Box& o) const;
};

// A region as a signed distance (pixels, negative inside) and the box outside
// of which the distance is sure to be positive.
struct Shape {
    std::function<float(float, float)> distance;
    Box bounds;
};

namespace shape {
Shape circle(Vec2 centre, float radius);
Shape ellipse(Vec2 centre, float rx, float ry);  // approximate distance, fine for edges
Shape roundedRect(float x0, float y0, float x1, float y1, float radius);
Shape polygon(std::vector<Vec2> points);  // any simple polygon, either winding
// A thick line with round ends.
Shape segment(Vec2 a, Vec2 b, float halfWidth);
// A thick open polyline with round joins and ends.
Shape polyline(std::vector<Vec2> points, float halfWidth);
// A thick circular arc from angle a0 to a1 (radians, y down, clockwise positive).
Shape arc(Vec2 centre, float radius, float a0, float a1, float halfWidth);
// Everything below the curve y = height(x) (y down) between x0 and x1, down to yBottom.
Shape below(std::function<float(float)> height, float x0, float x1, float yBottom);
// The distance sampled once per pixel on a grid over the shape's box grown by
// `margin`: a complicated shape drawn several times (rim, shadow, face) costs
// one evaluation per pixel.
Shape baked(const Shape& s, float margin);
Shape unite(const Shape& a, const Shape& b);
Shape unite(std::vector<Shape> parts);
Shape subtract(const Shape& a, const Shape& cut);
Shape intersect(const Shape& a, const Shape& b);
// Grown outwards by `by` pixels (negative shrinks).
Shape offset(const Shape& s, float by);
// The band |d| <= halfWidth around the edge.
Shape ring(const Shape& s, float halfWidth);
Shape translate(const Shape& s, Vec2 by);
// Turned by `radians` (clockwise on screen) about `pivot`.
Shape rotate(const Shape& s, Vec2 pivot, float radians);
// Slanted: x += (pivotY - y) * amount (a lean to the right for amount > 0).
Shape shear(const Shape& s, float pivotY, float amount);
}  // namespace shape

using Paint = std::function<Rgba(float x, float y)>;

namespace paint {
Paint solid(Rgba c);
// Stops at t in 0..1 along p0 -> p1, in increasing order.
Paint linear(Vec2 p0, Vec2 p1, std::vector<std::pair<float, Rgba>> stops);
Paint linear(Vec2 p0, Vec2 p1, Rgba c0, Rgba c1);
Paint radial(Vec2 centre, float radius, std::vector<std::pair<float, Rgba>> stops);
Paint radial(Vec2 centre, float radius, Rgba inner, Rgba outer);
}  // namespace paint

// Smooth value noise in 0..1 with features about `scale` pixels across.
float valueNoise(float x, float y, float scale, uint32_t seed);

class PixelImage {
public:
    PixelImage(int width, int height);
    // Only the rows firstRow .. firstRow + rows - 1 of a width x height
    // picture: painting takes the whole picture's coordinates and lands only
    // on those rows, so a large picture can be painted a band at a time, each
    // band the same pixels as in the whole (every paint is worked out per
    // pixel, none reads its neighbours).
    PixelImage(int width, int height, int firstRow, int rows);

    int width() const { return w_; }
    int height() const { return h_; }
    int firstRow() const { return top_; }
    int rows() const { return rows_; }
    float w() const { return static_cast<float>(w_); }
    float h() const { return static_cast<float>(h_); }

    void clear(Rgba c = {0, 0, 0, 0});
    // Source-over with anti-aliased coverage; `opacity` scales the paint's alpha.
    void fill(const Shape& s, const Paint& p, float opacity = 1.0f);
    void fill(const Shape& s, Rgba c, float opacity = 1.0f) { fill(s, paint::solid(c), opacity); }
    // A band of `width` pixels centred on the edge.
    void stroke(const Shape& s, float width, Rgba c);
    // The shape grown by `width` in `c`; draw it before the fill for a rim.
    void outline(const Shape& s, float width, Rgba c);
    // A blurred copy of the shape's silhouette, moved by `by`; `blur` is the
    // distance over which it fades out, on each side of the edge.
    void shadow(const Shape& s, Vec2 by, float blur, Rgba c);
    // Paint only where the shape is, fading from full at the edge inwards over
    // `depth` pixels (rims and inner shading).
    void innerGlow(const Shape& s, float depth, Rgba c);

    // Premultiplied pixel (y within the rows held).
    Rgba pixel(int x, int y) const;
    // Straight alpha, packed 0xAARRGGBB per pixel, the rows held top to bottom.
    std::vector<uint32_t> toArgb() const;
    // The same into `out`, which has room for width() x rows() pixels.
    void toArgb(uint32_t* out) const;

private:
    // Calls `coverage(x, y)` for every pixel centre in the box; blends `c`.
    template <class Cover>
    void blendBox(const Box& b, const Paint& p, float opacity, Cover&& coverage);
    int w_, h_;
    int top_, rows_;         // the rows held
    std::vector<float> px_;  // premultiplied r, g, b, a of the rows held
};

}  // namespace rl
