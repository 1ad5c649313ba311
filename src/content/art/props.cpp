/*
 * Paints ground props whose lowest parts end at the image's bottom edge, y = H, so a picture can
 * be placed by that edge. Tree, pine, cactus and snowman take their measures from the height alone
 * and need an image wide enough for them; bush and rock also stretch with the width. Outlines go
 * down before the fills, and details come last.
 */
#include "content/art/props.hpp"

#include "content/art/scenery.hpp"

namespace rl::art {

using namespace shape;

void drawPropTree(PixelImage& img) {
    const Frame f = frameOf(img);
    const float H = f.h;
    img.shadow(circle({f.cx, H * 0.32f}, H * 0.28f), {0, H * 0.02f}, H * 0.03f, {0, 0, 0, 0.25f});
    // The trunk starts at 0.45 H, but the crown, painted later, reaches 0.57 H at the middle and
    // hides the trunk's top.
    img.fill(roundedRect(f.cx - H * 0.05f, H * 0.45f, f.cx + H * 0.05f, H, H * 0.02f), hex(0x6B4325));
    const Shape crown = unite({circle({f.cx, H * 0.3f}, H * 0.27f), circle({f.cx - H * 0.17f, H * 0.45f}, H * 0.17f),
                               circle({f.cx + H * 0.17f, H * 0.43f}, H * 0.18f)});
    img.outline(crown, H * 0.015f, hex(0x1F5A26));
    img.fill(crown,
             paint::linear({f.cx - H * 0.3f, H * 0.05f}, {f.cx + H * 0.3f, H * 0.6f}, hex(0x7CD35A), hex(0x2F8A36)));
    img.fill(circle({f.cx - H * 0.08f, H * 0.2f}, H * 0.07f), {1, 1, 1, 0.18f});
}

void drawPropBush(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    // Centres move with the width while radii follow the height, so a very wide image would pull
    // the circles apart. The slab fills the gaps between them and gives the bush a flat foot.
    const Shape bush =
        unite({circle({W * 0.3f, H * 0.62f}, H * 0.38f), circle({W * 0.55f, H * 0.45f}, H * 0.45f),
               circle({W * 0.78f, H * 0.66f}, H * 0.34f), roundedRect(W * 0.1f, H * 0.6f, W * 0.92f, H, H * 0.1f)});
    img.outline(bush, H * 0.03f, hex(0x1F5A26));
    img.fill(bush, paint::linear({0, 0}, {0, H}, hex(0x86D860), hex(0x34903A)));
    for (float x : {0.3f, 0.52f, 0.74f}) img.fill(circle({W * x, H * 0.5f}, H * 0.05f), hex(0xFF6B6B));
}

void drawPropPine(PixelImage& img, bool snowy) {
    const Frame f = frameOf(img);
    const float H = f.h;
    const Vec2 foot{f.cx, H};
    pine(img, foot, H * 0.98f, snowy ? hex(0x2F6E5A) : hex(0x2E8A46));
    if (snowy) {
        const float h = H * 0.98f;
        // The snow repeats the proportions used in pine and must change with them. The upper tier
        // widens by 0.28 h over a drop of 0.65 h, so 0.32 h below the tip it is about 0.14 h to
        // each side, the cap's half width. The two ellipses lie along the lower edges of the
        // tiers, at 0.35 h and 0.12 h.
        img.fill(polygon({{foot.x, foot.y - h},
                          {foot.x + h * 0.14f, foot.y - h * 0.68f},
                          {foot.x - h * 0.14f, foot.y - h * 0.68f}}),
                 {1, 1, 1, 0.95f});
        img.fill(ellipse({foot.x, foot.y - h * 0.36f}, h * 0.26f, h * 0.035f), {1, 1, 1, 0.9f});
        img.fill(ellipse({foot.x, foot.y - h * 0.13f}, h * 0.34f, h * 0.04f), {1, 1, 1, 0.9f});
    }
}

void drawPropCactus(PixelImage& img) {
    const Frame f = frameOf(img);
    const float H = f.h, x = f.cx, y = H;
    const float h = H * 0.98f;
    // The trunk's corner radius is half its width, which rounds the top. Each arm starts on the
    // trunk's side, runs outward and then turns up.
    const Shape cactus = unite(
        {roundedRect(x - h * 0.09f, y - h, x + h * 0.09f, y, h * 0.09f),
         polyline({{x - h * 0.09f, y - h * 0.42f}, {x - h * 0.3f, y - h * 0.42f}, {x - h * 0.3f, y - h * 0.75f}},
                  h * 0.065f),
         polyline({{x + h * 0.09f, y - h * 0.32f}, {x + h * 0.27f, y - h * 0.32f}, {x + h * 0.27f, y - h * 0.62f}},
                  h * 0.06f)});
    img.outline(cactus, h * 0.015f, hex(0x1E5A2A));
    img.fill(cactus, paint::linear({x - h * 0.35f, 0}, {x + h * 0.35f, 0}, hex(0x6FCB6A), hex(0x2E7F3B)));
    // Six marks, at t = 0.12 to 0.82; each is 0.06 h tall, which leaves 0.08 h between them.
    for (float t = 0.12f; t < 0.95f; t += 0.14f)
        img.fill(roundedRect(x - h * 0.01f, y - h * t, x + h * 0.01f, y - h * t + h * 0.06f, 1),
                 {0.1f, 0.35f, 0.15f, 0.45f});
    img.fill(circle({x, y - h * 0.985f}, h * 0.05f), hex(0xFF7BA8));
}

void drawPropRock(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    const Shape rock = polygon({{W * 0.04f, H},
                                {W * 0.1f, H * 0.5f},
                                {W * 0.3f, H * 0.18f},
                                {W * 0.55f, H * 0.06f},
                                {W * 0.8f, H * 0.25f},
                                {W * 0.95f, H * 0.62f},
                                {W * 0.98f, H}});
    img.outline(rock, H * 0.03f, hex(0x2A2C36));
    img.fill(rock, paint::linear({0, 0}, {W, H}, hex(0xA9ADBA), hex(0x5C606E)));
    // The light facet shares two corners with the rock's outline, so moving those means moving
    // them here too.
    img.fill(
        intersect(
            rock,
            polygon({{W * 0.3f, H * 0.18f}, {W * 0.55f, H * 0.06f}, {W * 0.62f, H * 0.5f}, {W * 0.36f, H * 0.62f}})),
        {1, 1, 1, 0.16f});
    img.fill(intersect(rock, roundedRect(0, H * 0.86f, W, H, 0)), {0, 0, 0, 0.18f});
}

void drawPropSnowman(PixelImage& img) {
    const Frame f = frameOf(img);
    const float H = f.h, x = f.cx;
    // The balls overlap by 0.07 H and 0.05 H, and the lowest ends exactly at H.
    const Shape body = unite(
        {circle({x, H * 0.78f}, H * 0.22f), circle({x, H * 0.47f}, H * 0.16f), circle({x, H * 0.24f}, H * 0.12f)});
    img.outline(body, H * 0.015f, hex(0x7A90B8));
    img.fill(body, paint::linear({x - H * 0.2f, 0}, {x + H * 0.2f, 0}, hex(0xFFFFFF), hex(0xC9D8EE)));
    img.fill(roundedRect(x - H * 0.09f, H * 0.04f, x + H * 0.09f, H * 0.15f, H * 0.01f), hex(0x23242E));
    img.fill(roundedRect(x - H * 0.13f, H * 0.14f, x + H * 0.13f, H * 0.16f, H * 0.01f), hex(0x23242E));
    img.fill(polygon({{x, H * 0.25f}, {x + H * 0.12f, H * 0.27f}, {x, H * 0.285f}}), hex(0xFF8A1E));
    for (float dx : {-0.04f, 0.04f}) img.fill(circle({x + H * dx, H * 0.21f}, H * 0.015f), hex(0x23242E));
    // The scarf covers the neck, where the head ends at 0.36 H and the middle ball starts at 0.31
    // H.
    img.fill(roundedRect(x - H * 0.15f, H * 0.33f, x + H * 0.15f, H * 0.37f, H * 0.02f), hex(0xE94B3C));
    for (float y : {0.44f, 0.52f, 0.7f}) img.fill(circle({x, H * y}, H * 0.018f), hex(0x23242E));
}

}  // namespace rl::art
