/*
 * Paints the touch controls and the card overlays. A button's depth comes from two shapes: a
 * darkened body, and a brighter face on top that leaves part of the body showing below. The pedals
 * add an inset panel with ridges and a word set by label, while the card overlays are plain white
 * and share one outline function.
 */
#include "content/art/controls.hpp"

#include <algorithm>

#include "content/art/lettering.hpp"

namespace rl::art {

using namespace shape;

void drawButton(PixelImage& img, Rgba top, Rgba bottom, bool pressed) {
    const Frame f = frameOf(img);
    const float u = f.h;
    const float pad = u * 0.07f;
    const float lip = pressed ? u * 0.03f : u * 0.09f;
    // Pressing lowers the top and thins the lip while the bottom y1 stays put, so the face moves
    // down on a fixed base. At u = 100 the face spans 7 to 82 at rest and 12 to 88 when pressed.
    const float x0 = pad, x1 = f.w - pad, y0 = pad + (pressed ? u * 0.05f : 0.0f), y1 = f.h - pad - u * 0.02f;
    const float r = std::min((y1 - y0) * 0.42f, u * 0.3f);
    const Shape whole = roundedRect(x0, y0, x1, y1, r);
    const Shape face = roundedRect(x0, y0, x1, y1 - lip, r);
    img.shadow(whole, {0, u * 0.03f}, u * 0.05f, kShadow);
    img.outline(whole, u * 0.045f, kInk);
    img.fill(whole, darken(bottom, 0.35f));
    const Rgba t = pressed ? darken(top, 0.1f) : top;
    const Rgba b = pressed ? darken(bottom, 0.1f) : bottom;
    img.fill(face, paint::linear({0, y0}, {0, y1 - lip}, t, b));
    const float gy = y0 + (y1 - lip - y0) * 0.5f;
    img.fill(intersect(offset(face, -u * 0.045f), roundedRect(x0, y0, x1, gy, 0)),
             paint::linear({0, y0}, {0, gy}, {1, 1, 1, pressed ? 0.25f : 0.45f}, {1, 1, 1, 0.08f}));
}

void drawRoundButton(PixelImage& img, Rgba top, Rgba bottom) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const float r = u * 0.42f;
    const Vec2 c{f.cx, f.cy - u * 0.02f};
    const Shape whole = circle(c, r);
    // Smaller by 0.07 r and raised by 0.03 u, the face meets the body's top edge and leaves a dark
    // crescent about 0.06 u thick at the bottom.
    const Shape face = circle({c.x, c.y - u * 0.03f}, r * 0.93f);
    img.shadow(whole, {0, u * 0.03f}, u * 0.05f, kShadow);
    img.outline(whole, u * 0.04f, kInk);
    img.fill(whole, darken(bottom, 0.35f));
    img.fill(face, paint::linear({0, c.y - r}, {0, c.y + r}, top, bottom));
    img.fill(intersect(offset(face, -u * 0.04f), roundedRect(c.x - r, c.y - r, c.x + r, c.y - r * 0.05f, 0)),
             paint::linear({0, c.y - r}, {0, c.y}, {1, 1, 1, 0.45f}, {1, 1, 1, 0.06f}));
}

void drawPedal(PixelImage& img, bool gas) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const float x0 = f.w * 0.08f, x1 = f.w * 0.92f, y0 = f.h * 0.05f, y1 = f.h * 0.93f;
    const Shape plate = roundedRect(x0, y0, x1, y1, u * 0.14f);
    const Rgba accent = gas ? kGreen : kRed, accentDeep = gas ? kGreenDeep : kRedDeep;
    img.shadow(plate, {0, u * 0.04f}, u * 0.05f, {0, 0, 0, 0.5f});
    img.outline(plate, u * 0.045f, kInk);
    img.fill(plate, paint::linear({0, y0}, {0, y1}, accent, accentDeep));
    const Shape inner = roundedRect(x0 + u * 0.07f, y0 + u * 0.07f, x1 - u * 0.07f, y1 - u * 0.07f, u * 0.09f);
    img.fill(inner, paint::linear({0, y0}, {0, y1}, hex(0x5B6378), hex(0x2B3040)));
    // Grip ridges across the plate.
    const float ry0 = y0 + u * 0.16f, ry1 = y1 - (f.h * 0.24f);
    // Ridges lie about 0.12 u apart, with at least three. At 100 by 200 pixels they run from 26 to
    // 138, so 112 / 12 gives 9, each centred in its share of 12.4 pixels. The band below ry1 is
    // kept free for the word, which is centred in it.
    const int ridges = std::max(3, static_cast<int>((ry1 - ry0) / (u * 0.12f)));
    for (int i = 0; i < ridges; ++i) {
        const float y = ry0 + (ry1 - ry0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(ridges);
        const Shape ridge = roundedRect(x0 + u * 0.14f, y - u * 0.03f, x1 - u * 0.14f, y + u * 0.03f, u * 0.03f);
        img.fill(translate(ridge, {0, u * 0.015f}), {0, 0, 0, 0.35f});
        img.fill(ridge, paint::linear({0, y - u * 0.03f}, {0, y + u * 0.03f}, hex(0xA9B2C6), hex(0x6C7488)));
    }
    img.fill(intersect(inner, roundedRect(x0, y0, x1, y0 + (y1 - y0) * 0.4f, 0)),
             paint::linear({0, y0}, {0, y0 + (y1 - y0) * 0.4f}, {1, 1, 1, 0.16f}, {1, 1, 1, 0.0f}));
    // The second limit keeps the longer word inside a narrow plate: on a tall pedal the cap height
    // is 0.84 * 0.14 = 0.118 of the width, and BRAKE, 4.8 caps wide, then takes about 0.56 of it.
    label(img, gas ? "GAS" : "BRAKE", {f.cx, y1 - f.h * 0.12f}, std::min(u * 0.16f, (x1 - x0) * 0.14f),
          gas ? hex(0xD8FFC0) : hex(0xFFD0C8));
}

// The stage cards' outline: inset by 5 % of the short side with corners of
// 12 %, as the card pictures are drawn (stage_thumbs.cpp), grown by half their
// rim so that a shade laid over a card covers its rim too.
namespace {
Shape cardShape(const Frame& f, float grow) {
    // A positive grow moves the edges outwards and widens the corner radius by the same amount, so
    // the corners stay concentric with those of the ungrown card.
    const float u = f.s, pad = u * 0.05f - grow;
    return roundedRect(pad, pad, f.w - pad, f.h - pad, u * 0.12f + grow);
}
}  // namespace

void drawCardShade(PixelImage& img) {
    const Frame f = frameOf(img);
    img.fill(cardShape(f, f.s * 0.02f), kWhite);
}

void drawCardFrame(PixelImage& img) {
    const Frame f = frameOf(img);
    img.fill(ring(cardShape(f, f.s * 0.01f), f.s * 0.025f), kWhite);
}

}  // namespace rl::art
