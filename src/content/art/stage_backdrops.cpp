#include "content/art/stage_backdrops.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/art/scenery.hpp"

namespace rl::art {

using namespace shape;

void drawBgHills(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    hillLayer(img, ridge(H * 0.45f, H * 0.18f, W * 0.5f, 0.3f), withAlpha(hex(0xA5DDA0), 1), hex(0x86C98A), H * 0.02f);
    const auto near = ridge(H * 0.68f, H * 0.14f, W * 0.7f, 2.5f);
    hillLayer(img, near, hex(0x6BC45A), hex(0x47A049), H * 0.03f);
    for (int i = 0; i < 7; ++i) {
        const float x = W * (0.07f + 0.14f * static_cast<float>(i));
        roundTree(img, {x, near(x) + H * 0.02f}, H * 0.16f, hex(0x348F3E));
    }
}

void drawBgMountains(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    auto peaks = [=](float period, float amp, float base, float phase) {
        return [=](float x) {
            const float t = x / period + phase;
            const float tri = std::fabs(std::fmod(t, 1.0f) - 0.5f) * 2.0f;  // 1 at valleys, 0 at peaks
            return base - amp * (1.0f - tri) * (0.75f + 0.25f * std::sin(t * 2.3f)) -
                   amp * 0.08f * std::sin(x / period * 31.0f);
        };
    };
    const auto far = peaks(W * 0.33f, H * 0.5f, H * 0.75f, 0.2f);
    hillLayer(img, far, hex(0x8E9CC4), hex(0xB8C4E0), 0);
    // Snowy caps on the far range.
    const Shape farShape = below(far, -2, W + 2, H + 2);
    const Shape caps = subtract(farShape, below([far, H](float x) { return far(x) + H * 0.07f; }, -2, W + 2, H + 2));
    img.fill(intersect(caps, roundedRect(-2, -2, W + 2, H * 0.48f, 0)), {1, 1, 1, 0.9f});
    hillLayer(img, peaks(W * 0.25f, H * 0.32f, H * 0.92f, 0.55f), hex(0x6A79A6), hex(0x55638E), H * 0.01f);
}

void drawBgDunes(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    hillLayer(img, ridge(H * 0.5f, H * 0.16f, W * 0.6f, 0.9f, 0.05f), hex(0xFFC27A), hex(0xF2A45A), H * 0.02f);
    const auto near = ridge(H * 0.7f, H * 0.12f, W * 0.45f, 2.0f, 0.05f);
    hillLayer(img, near, hex(0xF7A650), hex(0xE08A3A), H * 0.03f);
    // A cactus or two.
    for (float xf : {0.22f, 0.71f}) {
        const float x = W * xf, y = near(x) + H * 0.02f, h = H * 0.2f;
        const Shape cactus = unite(
            {roundedRect(x - h * 0.07f, y - h, x + h * 0.07f, y, h * 0.07f),
             polyline({{x - h * 0.07f, y - h * 0.45f}, {x - h * 0.25f, y - h * 0.45f}, {x - h * 0.25f, y - h * 0.75f}},
                      h * 0.05f),
             polyline({{x + h * 0.07f, y - h * 0.35f}, {x + h * 0.22f, y - h * 0.35f}, {x + h * 0.22f, y - h * 0.62f}},
                      h * 0.05f)});
        img.fill(cactus, paint::linear({x - h * 0.3f, 0}, {x + h * 0.3f, 0}, hex(0x5DBB63), hex(0x2E7F3B)));
    }
}

void drawBgCity(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    uint32_t seed = 7;
    auto rnd = [&]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int layer = 0; layer < 2; ++layer) {
        const Rgba c = layer == 0 ? hex(0x9DB6D6) : hex(0x5F7DA6);
        float x = -rnd() * W * 0.05f;
        while (x < W) {
            const float bw = W * (0.04f + rnd() * 0.06f);
            const float bh = H * (layer == 0 ? 0.35f + rnd() * 0.45f : 0.2f + rnd() * 0.4f);
            const float top = H - bh;
            img.fill(roundedRect(x, top, x + bw, H + 1, 0), paint::linear({0, top}, {0, H}, c, darken(c, 0.12f)));
            if (layer == 1) {
                // Lit windows in a grid.
                for (float wy = top + H * 0.03f; wy < H - H * 0.04f; wy += H * 0.055f)
                    for (float wx = x + bw * 0.15f; wx < x + bw * 0.8f; wx += bw * 0.25f)
                        if (rnd() < 0.55f)
                            img.fill(roundedRect(wx, wy, wx + bw * 0.13f, wy + H * 0.028f, 1),
                                     withAlpha(hex(0xFFF2B0), 0.85f));
                if (rnd() < 0.3f) img.fill(roundedRect(x + bw * 0.45f, top - H * 0.06f, x + bw * 0.52f, top, 0), c);
            }
            x += bw + W * 0.004f;
        }
    }
}

void drawBgMoon(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    const auto ground = ridge(H * 0.62f, H * 0.08f, W * 0.8f, 1.2f, 0.1f);
    hillLayer(img, ground, hex(0xB9BCCB), hex(0x7F8398), H * 0.02f);
    const Shape land = below(ground, -2, W + 2, H + 2);
    uint32_t seed = 3;
    auto rnd = [&]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < 18; ++i) {
        const float x = rnd() * W, r = H * (0.025f + rnd() * 0.06f);
        const float y = ground(x) + r * 1.2f + rnd() * H * 0.25f;
        const Shape crater = intersect(ellipse({x, y}, r * 1.6f, r * 0.55f), land);
        img.fill(crater, hex(0x6E7286));
        img.fill(intersect(ellipse({x, y + r * 0.12f}, r * 1.4f, r * 0.42f), land), hex(0x989CB0));
    }
}

void drawMoonStars(PixelImage& img) {
    const Frame f = frameOf(img);
    uint32_t seed = 11;
    auto rnd = [&]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    const int n = static_cast<int>(f.w * f.h / 2500.0f) + 8;
    for (int i = 0; i < n; ++i) {
        const Vec2 p{rnd() * f.w, rnd() * f.h};
        const float r = 0.6f + rnd() * std::max(1.0f, f.s * 0.012f);
        img.fill(circle(p, r * 2.5f), paint::radial(p, r * 2.5f, {1, 1, 1, 0.25f}, {1, 1, 1, 0}));
        img.fill(circle(p, r), {1, 1, 0.95f, 0.6f + rnd() * 0.4f});
    }
}

void drawBgRocks(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    auto mesa = [=](float base, float amp, float period, float phase) {
        return [=](float x) {
            const float t = std::sin(x / period * 2.0f * kPi + phase);
            const float flat = std::clamp(t * 2.2f, -1.0f, 1.0f);  // flat-topped buttes
            return base - amp * (0.5f + 0.5f * flat) - amp * 0.05f * std::sin(x / period * 23.0f);
        };
    };
    hillLayer(img, mesa(H * 0.75f, H * 0.4f, W * 0.45f, 0.5f), hex(0xE08A5A), hex(0xC96C42), H * 0.015f);
    // Strata across the far buttes.
    const Shape far = below(mesa(H * 0.75f, H * 0.4f, W * 0.45f, 0.5f), -2, W + 2, H + 2);
    for (int i = 1; i < 6; ++i) {
        const float y = H * (0.35f + 0.08f * static_cast<float>(i));
        img.fill(intersect(far, roundedRect(-2, y, W + 2, y + H * 0.012f, 0)), {0.5f, 0.2f, 0.1f, 0.25f});
    }
    hillLayer(img, mesa(H * 0.95f, H * 0.3f, W * 0.33f, 2.1f), hex(0xB4553A), hex(0x8E3F2C), H * 0.015f);
}

void drawBgSnow(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    auto peaks = [=](float period, float amp, float base, float phase) {
        return [=](float x) {
            const float t = x / period + phase;
            const float tri = std::fabs(std::fmod(t, 1.0f) - 0.5f) * 2.0f;
            return base - amp * (1.0f - tri) * (0.8f + 0.2f * std::sin(t * 1.7f)) -
                   amp * 0.05f * std::sin(x / period * 27.0f);
        };
    };
    const auto far = peaks(W * 0.3f, H * 0.55f, H * 0.8f, 0.1f);
    hillLayer(img, far, hex(0xEAF4FF), hex(0xB7CDEA), 0);
    // A shaded side on each peak.
    img.fill(intersect(below(far, -2, W + 2, H + 2), roundedRect(-2, 0, W + 2, H, 0)), [=](float x, float) {
        const float t = x / (W * 0.3f) + 0.1f;
        const float ph = std::fmod(t, 1.0f);
        return Rgba{0.45f, 0.58f, 0.8f, ph > 0.5f ? 0.28f : 0.0f};
    });
    const auto near = ridge(H * 0.85f, H * 0.07f, W * 0.6f, 2.0f, 0.1f);
    hillLayer(img, near, hex(0xFFFFFF), hex(0xD2E2F4), H * 0.01f);
    for (int i = 0; i < 8; ++i) {
        const float x = W * (0.05f + 0.13f * static_cast<float>(i));
        const float h = H * (0.14f + 0.05f * std::fabs(std::sin(i * 2.3f)));
        pine(img, {x, near(x) + H * 0.02f}, h, hex(0x2F6E5A));
        img.fill(polygon({{x, near(x) + H * 0.02f - h},
                          {x + h * 0.14f, near(x) + H * 0.02f - h * 0.7f},
                          {x - h * 0.14f, near(x) + H * 0.02f - h * 0.7f}}),
                 {1, 1, 1, 0.9f});
    }
}

void drawTintHills(PixelImage& img, bool near) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    const auto h =
        near ? ridge(H * 0.55f, H * 0.25f, W * 0.8f, 1.4f, 0.15f) : ridge(H * 0.4f, H * 0.3f, W * 0.55f, 0.2f, 0.3f);
    const Shape body = below(h, -H * 0.2f, W + H * 0.2f, H * 1.2f);
    img.fill(body, paint::linear({0, body.bounds.y0}, {0, H}, kWhite, hex(0xD8DCE4)));
    img.innerGlow(body, H * 0.03f, {1, 1, 1, 0.6f});
}

void drawBgBasecamp(PixelImage& img) {
    drawBgMountains(img);
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    for (int i = 0; i < 3; ++i) {
        const float x = W * (0.18f + 0.09f * static_cast<float>(i)), s = H * (0.13f - 0.02f * static_cast<float>(i));
        const Shape tent = polygon({{x - s, H * 0.985f}, {x, H * 0.985f - s * 1.1f}, {x + s, H * 0.985f}});
        img.outline(tent, H * 0.006f, hex(0x2A1C30));
        img.fill(tent, i == 1 ? hex(0x3FA0E0) : hex(0xF2A23A));
        img.fill(polygon({{x - s * 0.25f, H * 0.985f}, {x, H * 0.985f - s * 0.55f}, {x + s * 0.25f, H * 0.985f}}),
                 hex(0x2A1C30));
    }
    const float px = W * 0.5f;
    img.fill(roundedRect(px - H * 0.006f, H * 0.62f, px + H * 0.006f, H, 0), hex(0x3A2A20));
    img.fill(polygon({{px, H * 0.62f}, {px + H * 0.12f, H * 0.655f}, {px, H * 0.69f}}), hex(0xE94B3C));
}

void drawMoonPlanet(PixelImage& img) {
    drawMoonStars(img);
    const Frame f = frameOf(img);
    const Vec2 c{f.w * 0.62f, f.h * 0.42f};
    const float r = f.s * 0.16f;
    img.fill(circle(c, r * 2.6f), paint::radial(c, r * 2.6f, {0.6f, 0.5f, 1.0f, 0.25f}, {0.6f, 0.5f, 1.0f, 0}));
    img.fill(circle(c, r), paint::linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, hex(0xF6C27A), hex(0xB05A3A)));
    img.fill(subtract(ring(ellipse(c, r * 1.8f, r * 0.45f), r * 0.12f),
                      intersect(circle(c, r), roundedRect(c.x - 2 * r, c.y - 2 * r, c.x + 2 * r, c.y, 0))),
             {0.95f, 0.9f, 0.8f, 0.85f});
}

const std::vector<NamedArt>& stageBackdrops() {
    static const std::vector<NamedArt> all{
        {"bg_hills", drawBgHills},       {"bg_mountains", drawBgMountains}, {"bg_dunes", drawBgDunes},
        {"bg_city", drawBgCity},         {"bg_moon", drawBgMoon},           {"bg_rocks", drawBgRocks},
        {"bg_snow", drawBgSnow},         {"moon_stars", drawMoonStars},     {"bg_basecamp", drawBgBasecamp},
        {"moon_planet", drawMoonPlanet},
    };
    return all;
}

SpriteLibrary::Generator stageBackdrop(std::string_view name) {
    for (const NamedArt& b : stageBackdrops())
        if (b.name == name) return b.draw;
    return {};
}

}  // namespace rl::art
