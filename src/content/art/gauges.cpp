/*
 * Draws the parts of the fuel gauge and the speedometer, with the bar and the needle as images of
 * their own so that they can be placed over the frame and the dial. Shared numbers make the parts
 * fit: kFuelWindow sets where the well lies in the frame, and dial and needle are both built round
 * their image centre. Dial angles are negated before use, in dialPoint or at the call to arc.
 */
#include "content/art/gauges.hpp"

#include <cmath>

namespace rl::art {

using namespace shape;

namespace {

// The body lies mostly left of c and the hose to its right, which centres the whole. The window is
// cut before the hose is added, so it is a hole in the body's fill.
Shape pump(Vec2 c, float u) {
    const Shape body = roundedRect(c.x - u * 0.2f, c.y - u * 0.26f, c.x + u * 0.1f, c.y + u * 0.28f, u * 0.05f);
    const Shape window = roundedRect(c.x - u * 0.13f, c.y - u * 0.18f, c.x + u * 0.03f, c.y - u * 0.04f, u * 0.02f);
    const Shape hose = polyline({{c.x + u * 0.1f, c.y - u * 0.14f},
                                 {c.x + u * 0.2f, c.y - u * 0.06f},
                                 {c.x + u * 0.2f, c.y + u * 0.14f},
                                 {c.x + u * 0.14f, c.y + u * 0.18f}},
                                u * 0.035f);
    return unite(subtract(body, window), hose);
}

// Dial angles: counter-clockwise degrees from pointing right, as the game
// turns the needle; on the y-down picture that is the negative angle.
Vec2 dialPoint(Vec2 c, float r, float degrees) {
    // For example, 90 degrees becomes -90, whose sine is -1, so the point lands at c.y - r,
    // straight up.
    const float a = -degToRad(degrees);
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

}  // namespace

void drawFuelIcon(PixelImage& img) {
    const Frame f = frameOf(img);
    // The pump is drawn at 1.1 times the short side while rim and shadow are still sized for the
    // plain one, so enlarging it does not thicken them.
    glyph(img, pump({f.cx, f.cy}, f.s * 1.1f), f.s, hex(0xFFE066), kOrangeDeep);
}

void drawFuelGauge(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.h;
    const float pad = u * 0.08f;
    const Shape frame = roundedRect(pad, pad, f.w - pad, f.h - pad, (f.h - 2 * pad) * 0.5f);
    img.shadow(frame, {0, u * 0.05f}, u * 0.07f, kShadow);
    img.outline(frame, u * 0.05f, kInk);
    img.fill(frame, paint::linear({0, pad}, {0, f.h - pad}, hex(0x4A5270), hex(0x262B3E)));
    // The bar's well, where the fill goes.
    const float wx0 = f.w * (kFuelWindow.cx - kFuelWindow.w * 0.5f),
                wx1 = f.w * (kFuelWindow.cx + kFuelWindow.w * 0.5f);
    const float wy0 = f.h * (kFuelWindow.cy - kFuelWindow.h * 0.5f),
                wy1 = f.h * (kFuelWindow.cy + kFuelWindow.h * 0.5f);
    // The well is 0.03 u larger than the window on each side, which leaves a dark border round a
    // bar placed in the window.
    const Shape well =
        roundedRect(wx0 - u * 0.03f, wy0 - u * 0.03f, wx1 + u * 0.03f, wy1 + u * 0.03f, (wy1 - wy0) * 0.5f);
    img.fill(well, hex(0x141724));
    img.fill(intersect(well, roundedRect(0, wy0 - u * 0.03f, f.w, wy0 + u * 0.06f, 0)), {0, 0, 0, 0.4f});
    // Quarter marks above the well.
    for (int i = 1; i < 4; ++i) {
        // Divided over the window, not the wider well, so the marks match a quarter, a half and
        // three quarters of the bar.
        const float x = wx0 + (wx1 - wx0) * static_cast<float>(i) / 4.0f;
        img.fill(segment({x, wy1 + u * 0.06f}, {x, wy1 + u * 0.1f}, u * 0.012f), {1, 1, 1, 0.5f});
    }
    // Halfway between the frame's left edge and the window: at 400 by 100 pixels, 8 + (74 - 8) / 2
    // = 41.
    const float px = pad + (wx0 - pad) * 0.5f;
    glyph(img, pump({px, f.cy}, u * 0.8f), u * 0.7f, hex(0xFFE066), kOrangeDeep);
}

void drawFuelGaugeFill(PixelImage& img) {
    const Frame f = frameOf(img);
    // Fills the image from edge to edge with no pad, as the gauge's well already provides the
    // margin.
    const Shape bar = roundedRect(0, 0, f.w, f.h, f.h * 0.5f);
    img.fill(bar,
             paint::linear({0, 0}, {f.w, 0}, {{0.0f, hex(0xFF3B30)}, {0.35f, hex(0xFFC93A)}, {1.0f, hex(0x5EDB3C)}}));
    img.fill(intersect(bar, roundedRect(0, 0, f.w, f.h * 0.45f, 0)), {1, 1, 1, 0.35f});
    img.fill(intersect(bar, roundedRect(0, f.h * 0.75f, f.w, f.h, 0)), {0, 0, 0, 0.15f});
}

void drawSpeedometer(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const Vec2 c{f.cx, f.cy};
    const float r = u * 0.44f;
    const Shape rim = circle(c, r);
    img.shadow(rim, {0, u * 0.03f}, u * 0.05f, kShadow);
    img.outline(rim, u * 0.035f, kInk);
    img.fill(rim, paint::linear({0, c.y - r}, {0, c.y + r}, hex(0xE8ECF4), hex(0x7E889E)));
    const Shape face = circle(c, r * 0.88f);
    img.fill(face, paint::radial({c.x, c.y - r * 0.3f}, r * 1.2f, hex(0x3A4260), hex(0x141829)));
    // The scale: low at 100 degrees, high at 5, a red zone at the top end.
    const float lo = 100.0f, hi = 5.0f;
    // Negating reverses the order, so the larger dial angle comes first and the arc runs from -27
    // to 3 degrees on the picture, a little past the last tick.
    img.fill(arc(c, r * 0.72f, -degToRad(hi + 22.0f), -degToRad(hi - 8.0f), r * 0.07f), hex(0xFF4A3A));
    for (int i = 0; i <= 20; ++i) {
        // Steps of 95 / 20 = 4.75 degrees, with the long ticks at 100, 76.25, 52.5, 28.75 and 5.
        // Whatever turns the needle must span the same 100 to 5 to agree with the scale.
        const float d = lo + (hi - lo) * static_cast<float>(i) / 20.0f;
        const bool major = i % 5 == 0;
        const float r0 = r * (major ? 0.6f : 0.68f), r1 = r * 0.8f;
        img.fill(segment(dialPoint(c, r0, d), dialPoint(c, r1, d), u * (major ? 0.016f : 0.009f)),
                 major ? kWhite : Rgba{1, 1, 1, 0.7f});
    }
    // The far side of the dial is quiet: a small emblem.
    img.fill(arc(c, r * 0.5f, -degToRad(250.0f), -degToRad(150.0f), r * 0.02f), {1, 1, 1, 0.15f});
    img.fill(circle({c.x, c.y}, r * 0.12f), hex(0x0C0F1A));
    // Clipping to the face keeps this faint highlight off the metal rim.
    img.fill(intersect(face, circle({c.x - r * 0.25f, c.y - r * 0.95f}, r * 1.0f)), {1, 1, 1, 0.06f});
}

void drawNeedle(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const Vec2 c{f.cx, f.cy};
    // Points right, the dial's 0 degrees, with a short tail behind the image centre. The needle
    // has to be turned about that centre, which the cap then covers.
    const Shape needle = polygon({{c.x - u * 0.08f, c.y - u * 0.022f},
                                  {c.x + u * 0.4f, c.y - u * 0.006f},
                                  {c.x + u * 0.4f, c.y + u * 0.006f},
                                  {c.x - u * 0.08f, c.y + u * 0.022f}});
    img.shadow(needle, {u * 0.01f, u * 0.02f}, u * 0.02f, {0, 0, 0, 0.5f});
    img.outline(needle, u * 0.012f, darken(kRedDeep, 0.4f));
    img.fill(needle, paint::linear({0, c.y - u * 0.02f}, {0, c.y + u * 0.02f}, hex(0xFF7A5A), kRedDeep));
    const Shape cap = circle(c, u * 0.06f);
    img.outline(cap, u * 0.012f, kInk);
    img.fill(cap, paint::radial({c.x - u * 0.02f, c.y - u * 0.02f}, u * 0.07f, hex(0xF0F3F8), hex(0x6E778A)));
}

}  // namespace rl::art
