/*
 * Paints two full-size landscapes back to front: the sky first, then hills from far to near, each
 * layer covering part of what lies behind. Positions are fractions of the picture's width and
 * height, so the layout follows its size. In the splash, trees and track sample the same ridge
 * function as their hill, which ties them to the ground.
 */
#include "content/art/backgrounds.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/scenery.hpp"

namespace rl::art {

using namespace shape;

void drawSplashBackground(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    sky(img, hex(0x2E8FE8), hex(0x74C8FF), hex(0xFFE4B0));
    sun(img, {W * 0.78f, H * 0.26f}, H * 0.085f);
    cloud(img, {W * 0.16f, H * 0.17f}, H * 0.1f);
    cloud(img, {W * 0.56f, H * 0.1f}, H * 0.07f, 0.9f);
    cloud(img, {W * 0.93f, H * 0.46f}, H * 0.06f, 0.85f);
    cloud(img, {W * 0.36f, H * 0.42f}, H * 0.05f, 0.8f);
    // Far mountains in haze, then rolling hills nearer and greener.
    hillLayer(img, ridge(H * 0.62f, H * 0.14f, W * 0.55f, 0.4f, 0.35f), hex(0x9FC8E8), hex(0xC9E2F2), 0);
    hillLayer(img, ridge(H * 0.7f, H * 0.09f, W * 0.7f, 2.2f), hex(0x86D37A), hex(0x5FB65E), H * 0.012f);
    for (int i = 0; i < 9; ++i) {
        const float x =
            W * (0.05f + 0.11f * static_cast<float>(i)) + H * 0.03f * std::sin(static_cast<float>(i) * 3.1f);
        // These ridge arguments must match the hill layer drawn just before, or the pines leave
        // its crest; the extra 0.012 H plants them slightly below it.
        pine(img, {x, ridge(H * 0.7f, H * 0.09f, W * 0.7f, 2.2f)(x) + H * 0.012f},
             H * (0.06f + 0.02f * std::fabs(std::sin(i * 1.7f))), hex(0x3F9A4C));
    }
    const auto nearRidge = ridge(H * 0.84f, H * 0.07f, W * 0.9f, 4.0f, 0.15f);
    hillLayer(img, nearRidge, hex(0x6CCB4A), hex(0x3C9A37), H * 0.018f);
    // A dirt track along the near crest.
    const Shape track =
        ring(below([nearRidge, H](float x) { return nearRidge(x) + H * 0.035f; }, -2, W + 2, H * 3.0f), H * 0.014f);
    // ring follows the region's whole outline, so the region's sides lie 2 pixels outside the
    // picture and its floor at 3 H; only the line along the crest shows.
    img.fill(intersect(track, roundedRect(-2, 0, W + 2, H, 0)), withAlpha(hex(0xC8A36A), 0.9f));
    for (int i = 0; i < 5; ++i) {
        const float x = W * (0.12f + 0.2f * static_cast<float>(i));
        roundTree(img, {x, nearRidge(x) + H * 0.01f}, H * 0.09f, hex(0x2F8F3A));
    }
    // The foreground lip, dark, to seat the buttons.
    hillLayer(img, ridge(H * 0.97f, H * 0.03f, W * 0.5f, 1.0f, 0.1f), hex(0x3E8F35), hex(0x2A6E28), H * 0.01f);
    // A soft vignette keeps the eye in the middle.
    img.fill(roundedRect(0, 0, W, H, 0), [=](float x, float y) {
        const float dx = (x - W * 0.5f) / (W * 0.62f), dy = (y - H * 0.5f) / (H * 0.75f);
        // Gives 0 in the middle, about 0.05 halfway up the sides and 0.27 in the corners: (0.65 +
        // 0.44 - 0.55) * 0.5.
        const float v = std::clamp((dx * dx + dy * dy - 0.55f) * 0.5f, 0.0f, 0.35f);
        return Rgba{0.02f, 0.05f, 0.12f, v};
    });
}

void drawMenuBackground(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    sky(img, hex(0x1F4FA8), hex(0x3E86D8), hex(0x8CCBF0));
    img.fill(roundedRect(0, 0, W, H, 0), [=](float x, float y) {
        // Faint diagonal speed stripes.
        const float s = std::fmod(x + y * 0.6f, H * 0.22f) / (H * 0.22f);
        // x + 0.6 y is constant along a slanted line and wraps every 0.22 H; the first half of
        // each period gets the tint.
        return Rgba{1, 1, 1, s < 0.5f ? 0.035f : 0.0f};
    });
    hillLayer(img, ridge(H * 0.78f, H * 0.08f, W * 0.6f, 1.3f, 0.3f), hex(0x3069B8), hex(0x2A5CA2), 0);
    hillLayer(img, ridge(H * 0.88f, H * 0.05f, W * 0.8f, 3.1f, 0.2f), hex(0x24508F), hex(0x1C3F73), H * 0.01f);
}

}  // namespace rl::art
