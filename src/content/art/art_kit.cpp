/*
 * Defines the shared palette and the helpers that give shapes their common look. finished and
 * glyph paint back to front, a shadow, an ink outline, then a vertical gradient over the shape's
 * own height, and the order matters because later layers cover earlier ones. Shadow and rim sizes
 * are shares of the caller's unit, so they scale with the picture.
 */
#include "content/art/art_kit.hpp"

#include <algorithm>
#include <cmath>

namespace rl::art {

using namespace shape;

const Rgba kInk = hex(0x1C2033);
const Rgba kShadow{0.02f, 0.03f, 0.08f, 0.38f};
const Rgba kWhite{1, 1, 1, 1};
const Rgba kGold = hex(0xFFD23F), kGoldDeep = hex(0xF29A00), kGoldRim = hex(0xB86A00);
const Rgba kRed = hex(0xFF5A45), kRedDeep = hex(0xC6201E);
const Rgba kGreen = hex(0x86E34F), kGreenDeep = hex(0x23A03A);
const Rgba kBlue = hex(0x5CC2FF), kBlueDeep = hex(0x1E68DA);
const Rgba kOrange = hex(0xFFC23A), kOrangeDeep = hex(0xFF7A00);

Frame frameOf(const PixelImage& img) {
    return {img.w(), img.h(), std::min(img.w(), img.h()), img.w() * 0.5f, img.h() * 0.5f};
}

void finished(PixelImage& img, const Shape& s, Rgba top, Rgba bottom, float unit, bool gloss) {
    const Box b = s.bounds;
    img.shadow(s, {0, unit * 0.05f}, unit * 0.045f, kShadow);
    img.outline(s, unit * 0.045f, kInk);
    img.fill(s, paint::linear({0, b.y0}, {0, b.y1}, top, bottom));
    if (gloss) {
        const float mid = b.y0 + (b.y1 - b.y0) * 0.48f;
        // The inset leaves a line of plain body colour round the gloss. The cutting box overshoots
        // the sides and top by a pixel, so only its lower edge cuts.
        const Shape upper = intersect(offset(s, -unit * 0.035f), roundedRect(b.x0 - 1, b.y0 - 1, b.x1 + 1, mid, 0));
        img.fill(upper, paint::linear({0, b.y0}, {0, mid}, {1, 1, 1, 0.42f}, {1, 1, 1, 0.06f}));
    }
}

void glyph(PixelImage& img, const Shape& s, float unit, Rgba top, Rgba bottom) {
    const Box b = s.bounds;
    img.shadow(s, {0, unit * 0.045f}, unit * 0.04f, {0, 0, 0, 0.45f});
    img.outline(s, unit * 0.05f, kInk);
    img.fill(s, paint::linear({0, b.y0}, {0, b.y1}, top, bottom));
}

std::vector<Vec2> ellipsePoints(Vec2 c, float rx, float ry, float t0, float t1, int n) {
    std::vector<Vec2> p;
    // Counts to n inclusive, giving n + 1 points with both ends; n must be at least 1, as 0 / 0 is
    // not a number.
    for (int i = 0; i <= n; ++i) {
        const float t = t0 + (t1 - t0) * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
    }
    return p;
}

std::vector<Vec2> starPoints(Vec2 c, float outer, float inner) {
    std::vector<Vec2> p;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up on the y-down picture and steps 36 degrees: outer at -90, inner at
        // -54, outer at -18.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

}  // namespace rl::art
