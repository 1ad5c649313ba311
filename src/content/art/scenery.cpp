/*
 * Supplies the painted parts of a background, each drawn straight onto the image over what is
 * already there, so callers work from back to front: sky, sun, then hills and trees. A ridge
 * function gives the crest height in pixels for an x, and hillLayer fills everything under it. Y
 * grows downward.
 */
#include "content/art/scenery.hpp"

#include <cmath>

namespace rl::art {

using namespace shape;

// The result holds copies of the arguments, so it may outlive the call; period must not be zero.
// The sines sum to at most 0.9 + rough: base 100, amp 20 and rough 0.25 stay between 77 and 123.
// The uneven factors keep the line from repeating every period.
std::function<float(float)> ridge(float base, float amp, float period, float phase, float rough) {
    return [=](float x) {
        const float t = x / period * 2.0f * kPi + phase;
        return base -
               amp * (0.6f * std::sin(t) + 0.3f * std::sin(t * 2.13f + 1.7f) + rough * std::sin(t * 5.3f + 0.4f));
    };
}

void cloud(PixelImage& img, Vec2 c, float s, float alpha) {
    // One union, so a translucent cloud shows no denser patches where the circles overlap.
    const Shape puff =
        unite({circle({c.x - s * 0.5f, c.y + s * 0.05f}, s * 0.32f), circle({c.x, c.y - s * 0.12f}, s * 0.45f),
               circle({c.x + s * 0.5f, c.y + s * 0.02f}, s * 0.35f),
               roundedRect(c.x - s * 0.8f, c.y, c.x + s * 0.85f, c.y + s * 0.32f, s * 0.16f)});
    img.shadow(puff, {0, s * 0.08f}, s * 0.1f, {0.2f, 0.35f, 0.6f, 0.18f * alpha});
    img.fill(puff,
             paint::linear({0, c.y - s * 0.6f}, {0, c.y + s * 0.32f}, {1, 1, 1, alpha}, {0.86f, 0.92f, 1.0f, alpha}));
}

// The tiers and the trunk overlap, so the union is unbroken from foot to tip. drawPropPine places
// its snow by these proportions.
void pine(PixelImage& img, Vec2 foot, float h, Rgba c) {
    const Shape tree = unite({polygon({{foot.x, foot.y - h},
                                       {foot.x + h * 0.28f, foot.y - h * 0.35f},
                                       {foot.x - h * 0.28f, foot.y - h * 0.35f}}),
                              polygon({{foot.x, foot.y - h * 0.75f},
                                       {foot.x + h * 0.36f, foot.y - h * 0.12f},
                                       {foot.x - h * 0.36f, foot.y - h * 0.12f}}),
                              roundedRect(foot.x - h * 0.05f, foot.y - h * 0.16f, foot.x + h * 0.05f, foot.y, 0)});
    img.fill(tree, c);
    img.fill(intersect(tree, roundedRect(foot.x - h, foot.y - h, foot.x, foot.y, 0)),
             withAlpha(lighten(c, 0.25f), 0.5f));
}

void roundTree(PixelImage& img, Vec2 foot, float h, Rgba c) {
    img.fill(roundedRect(foot.x - h * 0.05f, foot.y - h * 0.5f, foot.x + h * 0.05f, foot.y, 0), darken(c, 0.45f));
    // Painted after the trunk to hide its top; the crown's highest point is exactly h above the
    // foot.
    const Shape crown =
        unite(circle({foot.x, foot.y - h * 0.7f}, h * 0.3f), circle({foot.x - h * 0.15f, foot.y - h * 0.5f}, h * 0.2f));
    img.fill(crown, paint::linear({foot.x - h * 0.3f, 0}, {foot.x + h * 0.3f, 0}, lighten(c, 0.2f), darken(c, 0.15f)));
}

// The ridge h is also asked for x beyond both sides of the picture, so it must accept such values.
// A crest of zero or less leaves out the rim.
void hillLayer(PixelImage& img, const std::function<float(float)>& h, Rgba top, Rgba bottom, float crest) {
    const Frame f = frameOf(img);
    // Wider and deeper than the picture, so the rim shows only along the crest.
    const Shape body = below(h, -f.h * 0.2f, f.w + f.h * 0.2f, f.h * 1.2f);
    const float y0 = body.bounds.y0;
    img.fill(body, paint::linear({0, y0}, {0, f.h}, top, bottom));
    if (crest > 0.0f) img.innerGlow(body, crest, withAlpha(lighten(top, 0.35f), 0.55f));
}

void sky(PixelImage& img, Rgba top, Rgba middle, Rgba horizon) {
    const Frame f = frameOf(img);
    img.fill(roundedRect(0, 0, f.w, f.h, 0),
             paint::linear({0, 0}, {0, f.h}, {{0.0f, top}, {0.55f, middle}, {1.0f, horizon}}));
}

void sun(PixelImage& img, Vec2 c, float r) {
    // The halo fades to zero alpha at 3.2 r, so it has no visible edge; the disc then covers its
    // centre.
    img.fill(
        circle(c, r * 3.2f),
        paint::radial(c, r * 3.2f,
                      {{0.0f, {1, 0.97f, 0.8f, 0.55f}}, {0.4f, {1, 0.93f, 0.7f, 0.18f}}, {1.0f, {1, 0.9f, 0.7f, 0}}}));
    img.fill(circle(c, r), paint::radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.3f, hex(0xFFFBE6), hex(0xFFD75E)));
}

}  // namespace rl::art
