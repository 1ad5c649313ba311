/*
 * Builds the icons from simple shapes laid out round the picture's centre and hands them to glyph
 * for shadow, rim and gradient. Sizes are fractions of the short side, so an icon keeps its
 * proportions when the picture grows. Parts of one colour are united first, so that a single rim
 * runs round the whole; a part in a second colour goes in a later glyph call and lies on top with
 * a rim of its own.
 */
#include "content/art/icons.hpp"

#include <cmath>
#include <vector>

namespace rl::art {

using namespace shape;

namespace {

Shape gear(Vec2 c, float u) {
    std::vector<Shape> parts{circle(c, u * 0.24f)};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        // One upright tooth, turned about c in steps of 45 degrees. It starts at 0.18 u, inside
        // the disc's 0.24 u, so its root shows no gap, and the hub hole of 0.1 u does not reach
        // it.
        parts.push_back(
            rotate(roundedRect(c.x - u * 0.065f, c.y - u * 0.34f, c.x + u * 0.065f, c.y - u * 0.18f, u * 0.03f), c, a));
    }
    return subtract(unite(std::move(parts)), circle(c, u * 0.1f));
}

Shape speaker(Vec2 c, float u) {
    return offset(polygon({{c.x - u * 0.3f, c.y - u * 0.09f},
                           {c.x - u * 0.17f, c.y - u * 0.09f},
                           {c.x - u * 0.02f, c.y - u * 0.23f},
                           {c.x - u * 0.02f, c.y + u * 0.23f},
                           {c.x - u * 0.17f, c.y + u * 0.09f},
                           {c.x - u * 0.3f, c.y + u * 0.09f}}),
                  u * 0.025f);
}

Shape crossMark(Vec2 c, float r, float hw) {
    return unite(segment({c.x - r, c.y - r}, {c.x + r, c.y + r}, hw),
                 segment({c.x + r, c.y - r}, {c.x - r, c.y + r}, hw));
}

Shape note(Vec2 c, float u) {
    // The right head sits 0.06 u higher, and the beam below slopes by the same amount. Each stem
    // stands 0.08 u right of its head's centre, within the 0.1 u radius, so the two join.
    const Vec2 h1{c.x - u * 0.16f, c.y + u * 0.18f}, h2{c.x + u * 0.16f, c.y + u * 0.12f};
    return unite({rotate(ellipse(h1, u * 0.1f, u * 0.075f), h1, -0.35f),
                  rotate(ellipse(h2, u * 0.1f, u * 0.075f), h2, -0.35f),
                  segment({h1.x + u * 0.08f, h1.y}, {h1.x + u * 0.08f, c.y - u * 0.24f}, u * 0.03f),
                  segment({h2.x + u * 0.08f, h2.y}, {h2.x + u * 0.08f, c.y - u * 0.3f}, u * 0.03f),
                  polygon({{h1.x + u * 0.05f, c.y - u * 0.28f},
                           {h2.x + u * 0.11f, c.y - u * 0.34f},
                           {h2.x + u * 0.11f, c.y - u * 0.22f},
                           {h1.x + u * 0.05f, c.y - u * 0.16f}})});
}

Shape arrowRight(Vec2 c, float u) {
    return offset(polygon({{c.x - u * 0.26f, c.y - u * 0.08f},
                           {c.x + u * 0.0f, c.y - u * 0.08f},
                           {c.x + u * 0.0f, c.y - u * 0.22f},
                           {c.x + u * 0.27f, c.y},
                           {c.x + u * 0.0f, c.y + u * 0.22f},
                           {c.x + u * 0.0f, c.y + u * 0.08f},
                           {c.x - u * 0.26f, c.y + u * 0.08f}}),
                  u * 0.025f);
}

}  // namespace

void drawPause(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    glyph(img,
          unite(roundedRect(f.cx - u * 0.22f, f.cy - u * 0.26f, f.cx - u * 0.06f, f.cy + u * 0.26f, u * 0.04f),
                roundedRect(f.cx + u * 0.06f, f.cy - u * 0.26f, f.cx + u * 0.22f, f.cy + u * 0.26f, u * 0.04f)),
          u);
}

void drawPlay(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    // The triangle's box sits 0.04 u right of the centre because its mass lies towards the flat
    // side; the centroid ends up within 0.03 u of the centre.
    glyph(img,
          offset(polygon({{f.cx - u * 0.16f, f.cy - u * 0.22f},
                          {f.cx + u * 0.24f, f.cy},
                          {f.cx - u * 0.16f, f.cy + u * 0.22f}}),
                 u * 0.05f),
          u);
}

void drawSettings(PixelImage& img) {
    const Frame f = frameOf(img);
    glyph(img, gear({f.cx, f.cy}, f.s), f.s);
}

void drawSoundOn(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    // The cone reaches 0.3 u to the left but the outer wave only 0.25 u to the right, hence the
    // small shift. drawSoundOff uses the same shift, so the speaker stays in place when one icon
    // replaces the other.
    const Vec2 c{f.cx + u * 0.02f, f.cy};
    glyph(img,
          unite({speaker(c, u), arc({c.x, c.y}, u * 0.13f, -0.8f, 0.8f, u * 0.035f),
                 arc({c.x, c.y}, u * 0.25f, -0.85f, 0.85f, u * 0.035f)}),
          u);
}

void drawSoundOff(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const Vec2 c{f.cx + u * 0.02f, f.cy};
    glyph(img, speaker(c, u), u);
    // Centred 0.2 u right of c with arms of 0.08 u, the cross stays clear of the cone, whose wide
    // end lies close to c.
    glyph(img, crossMark({c.x + u * 0.2f, c.y}, u * 0.08f, u * 0.035f), u, hex(0xFF8A7A), kRedDeep);
}

void drawMusicOn(PixelImage& img) {
    const Frame f = frameOf(img);
    glyph(img, note({f.cx, f.cy}, f.s), f.s);
}

void drawMusicOff(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    glyph(img, note({f.cx, f.cy}, u), u);
    // Drawn after the note, so that the slash and its rim cut across it.
    glyph(img, segment({f.cx - u * 0.3f, f.cy - u * 0.3f}, {f.cx + u * 0.3f, f.cy + u * 0.3f}, u * 0.04f), u,
          hex(0xFF8A7A), kRedDeep);
}

void drawArrowRight(PixelImage& img) {
    const Frame f = frameOf(img);
    glyph(img, arrowRight({f.cx, f.cy}, f.s), f.s);
}

void drawArrowLeft(PixelImage& img) {
    const Frame f = frameOf(img);
    // The arrow is the same above and below its axis, so half a turn gives its mirror image.
    glyph(img, rotate(arrowRight({f.cx, f.cy}, f.s), {f.cx, f.cy}, kPi), f.s);
}

void drawClose(PixelImage& img) {
    const Frame f = frameOf(img);
    glyph(img, crossMark({f.cx, f.cy}, f.s * 0.18f, f.s * 0.07f), f.s);
}

void drawReplay(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const Vec2 c{f.cx, f.cy + u * 0.02f};
    const float r = u * 0.2f;
    // -pi / 2 is the top, and angles grow clockwise on the y-down picture. The arc starts 0.7
    // radians after the top, leaving room for the arrowhead, and comes round to 0.05 radians, or
    // 0.01 u, short of it. The head's base lies 0.02 u before the top, so the two overlap.
    const float end = -kPi * 0.5f;
    const Vec2 tip{c.x + r * std::cos(end), c.y + r * std::sin(end)};
    glyph(img,
          unite(arc(c, r, -kPi * 0.5f + 0.7f, kPi * 1.5f - 0.05f, u * 0.06f),
                polygon({{tip.x - u * 0.02f, tip.y - u * 0.14f},
                         {tip.x + u * 0.17f, tip.y},
                         {tip.x - u * 0.02f, tip.y + u * 0.14f}})),
          u);
}

void drawHome(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const Shape roof = offset(
        polygon({{f.cx, f.cy - u * 0.3f}, {f.cx + u * 0.3f, f.cy - u * 0.02f}, {f.cx - u * 0.3f, f.cy - u * 0.02f}}),
        u * 0.02f);
    // The walls begin 0.06 u above the roof's lower edge, so the two overlap and unite without a
    // seam.
    const Shape walls = roundedRect(f.cx - u * 0.2f, f.cy - u * 0.08f, f.cx + u * 0.2f, f.cy + u * 0.26f, u * 0.03f);
    // Reaches 0.01 u below the walls, so the cut is open at the foot and leaves no sill.
    const Shape door = roundedRect(f.cx - u * 0.06f, f.cy + u * 0.06f, f.cx + u * 0.06f, f.cy + u * 0.27f, u * 0.03f);
    glyph(img, subtract(unite(roof, walls), door), u);
}

void drawCheck(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    glyph(
        img,
        polyline({{f.cx - u * 0.22f, f.cy}, {f.cx - u * 0.06f, f.cy + u * 0.16f}, {f.cx + u * 0.24f, f.cy - u * 0.18f}},
                 u * 0.07f),
        u, hex(0xB8FF8A), kGreenDeep);
}

void drawTurnPhone(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    // A phone lying on its side, under an arrow that turns it there.
    const Vec2 c{f.cx, f.cy + u * 0.12f};
    const Shape body = roundedRect(c.x - u * 0.34f, c.y - u * 0.17f, c.x + u * 0.34f, c.y + u * 0.17f, u * 0.06f);
    const Shape screen = roundedRect(c.x - u * 0.25f, c.y - u * 0.12f, c.x + u * 0.27f, c.y + u * 0.12f, u * 0.02f);
    const Shape button = circle({c.x - u * 0.295f, c.y}, u * 0.025f);
    const Vec2 o{f.cx, f.cy + u * 0.1f};
    // From about 202 to 320 degrees the arc passes over the top, at 270, from left to right, which
    // is clockwise on the picture.
    const float r = u * 0.36f, a0 = kPi * 1.12f, a1 = kPi * 1.78f;
    const Vec2 tip{o.x + r * std::cos(a1), o.y + r * std::sin(a1)};
    const Vec2 along{-std::sin(a1), std::cos(a1)};  // the way the arc runs at its end
    const Vec2 across{std::cos(a1), std::sin(a1)};
    // along and across are unit vectors, so the factors are lengths: the point lies 0.13 u ahead
    // of the arc's end and the base is 0.2 u wide. An arc drawn the other way round would need
    // along negated.
    const Shape head = polygon({tip + along * (u * 0.13f), tip + across * (u * 0.1f), tip - across * (u * 0.1f)});
    glyph(img, unite({subtract(body, screen), button, arc(o, r, a0, a1, u * 0.035f), head}), u);
}

void drawBoosterFlame(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    // A drop of flame licking up to a point, its tip bent by the rush of air.
    auto flame = [&](float scale, float lift) {
        const float r = u * 0.21f * scale;
        const Vec2 c{f.cx, f.cy + u * 0.12f - lift};
        // The polygon's lowest points, 0.98 r across and 0.2 r up, lie on the circle, as 0.98 and
        // 0.2 squared add up to 1; the sides therefore leave it without a step.
        return unite(circle(c, r), polygon({{c.x - r * 0.98f, c.y - r * 0.2f},
                                            {c.x - r * 0.35f, c.y - r * 1.6f},
                                            {c.x + r * 0.15f, c.y - r * 2.45f},
                                            {c.x + r * 0.45f, c.y - r * 1.5f},
                                            {c.x + r * 0.98f, c.y - r * 0.2f}}));
    };
    glyph(img, flame(1.0f, 0.0f), u, hex(0xFFD54A), hex(0xFF7A1A));
    // The negative lift lowers the inner flame by 0.06 u: its foot lies 0.285 u below the centre,
    // inside the outer one's 0.33 u. Halving the unit as well keeps its rim and shadow in
    // proportion.
    glyph(img, flame(0.5f, -u * 0.06f), u * 0.5f, hex(0xFFF6C8), hex(0xFFC93A));
}

}  // namespace rl::art
