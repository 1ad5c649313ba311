/*
 * Paints each reward picture by stacking shapes, later calls covering earlier ones. The functions
 * are independent: each asks frameOf for its image's centre and size and takes nearly all measures
 * as fractions of that size, so proportions hold at other sizes. The usual order is shadow, dark
 * outline, body colour, highlights; the star and trophy leave their base coat to finished. Y grows
 * downward.
 */
#include "content/art/pickups.hpp"

namespace rl::art {

using namespace shape;

void drawCoin(PixelImage& img) {
    const Frame f = frameOf(img);
    const float r = f.s * 0.42f;
    const Vec2 c{f.cx, f.cy - f.s * 0.02f};
    const Shape disc = circle(c, r);
    img.shadow(disc, {0, f.s * 0.05f}, f.s * 0.04f, kShadow);
    img.outline(disc, f.s * 0.04f, kInk);
    // The coin's edge, seen a little from below, then its face.
    img.fill(disc, paint::linear({0, c.y - r}, {0, c.y + r}, kGoldDeep, kGoldRim));
    // Smaller than the disc and raised by 0.06 r, the face leaves a rim of 0.04 r at the top and
    // 0.16 r at the bottom, which gives the coin its thickness.
    const Shape face = circle({c.x, c.y - r * 0.06f}, r * 0.9f);
    img.fill(face, paint::radial({c.x - r * 0.3f, c.y - r * 0.4f}, r * 1.5f, hex(0xFFF09A), kGoldDeep));
    img.stroke(circle({c.x, c.y - r * 0.06f}, r * 0.7f), r * 0.07f, withAlpha(kGoldRim, 0.75f));
    const Shape star = polygon(starPoints({c.x, c.y - r * 0.04f}, r * 0.46f, r * 0.2f));
    // The same star a little lower, painted first, so only a sliver under the bright star stays
    // visible and lifts it.
    img.fill(translate(star, {0, r * 0.05f}), withAlpha(kGoldRim, 0.8f));
    img.fill(star, paint::linear({0, c.y - r * 0.5f}, {0, c.y + r * 0.4f}, hex(0xFFFBE0), hex(0xFFD84A)));
    // Shine.
    img.fill(rotate(ellipse({c.x - r * 0.42f, c.y - r * 0.45f}, r * 0.2f, r * 0.09f),
                    {c.x - r * 0.42f, c.y - r * 0.45f}, -0.75f),
             {1, 1, 1, 0.75f});
}

void drawDiamond(PixelImage& img) {
    const Frame f = frameOf(img);
    const float r = f.s * 0.42f;
    const Vec2 c{f.cx, f.cy};
    // A brilliant seen from the side: a flat table, a crown and a deep pavilion.
    const Vec2 tl{c.x - r * 0.55f, c.y - r * 0.62f}, tr{c.x + r * 0.55f, c.y - r * 0.62f};
    const Vec2 gl{c.x - r, c.y - r * 0.2f}, gr{c.x + r, c.y - r * 0.2f};
    const Vec2 tip{c.x, c.y + r * 0.85f};
    const Shape gem = polygon({tl, tr, gr, tip, gl});
    img.shadow(gem, {0, f.s * 0.05f}, f.s * 0.04f, kShadow);
    img.outline(gem, f.s * 0.04f, kInk);
    // A base coat: where two facets meet, their soft edges blend with this blue and not with the
    // dark outline.
    img.fill(gem, hex(0x1B8BE0));
    const Vec2 ml{c.x - r * 0.3f, c.y - r * 0.2f}, mr{c.x + r * 0.3f, c.y - r * 0.2f};
    // Three crown facets, then three pavilion facets. They reuse the gem's corners, and ml and mr
    // lie at the height of gl and gr, so together they cover the gem without gaps.
    img.fill(polygon({tl, ml, gl}), hex(0x7FE6FF));
    img.fill(polygon({tl, tr, mr, ml}), hex(0xB8F4FF));
    img.fill(polygon({tr, gr, mr}), hex(0x45C6F5));
    img.fill(polygon({gl, ml, tip}), hex(0x36B2EE));
    img.fill(polygon({ml, mr, tip}), hex(0x1FA0EA));
    img.fill(polygon({mr, gr, tip}), hex(0x0E6CC4));
    img.stroke(polyline({gl, gr}, 0.5f), f.s * 0.012f, {1, 1, 1, 0.5f});
    // A sparkle.
    const Vec2 sp{c.x - r * 0.28f, c.y - r * 0.42f};
    // One united shape, because two translucent fills would be denser where the ellipses cross.
    img.fill(unite(ellipse(sp, r * 0.05f, r * 0.2f), ellipse(sp, r * 0.2f, r * 0.05f)), {1, 1, 1, 0.95f});
}

void drawFuelCan(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const float x0 = f.cx - u * 0.3f, x1 = f.cx + u * 0.32f, y0 = f.cy - u * 0.26f, y1 = f.cy + u * 0.42f;
    // Body with a slanted shoulder, the handle on top and the spout.
    const Shape body = roundedRect(x0, y0, x1, y1, u * 0.07f);
    // The triangle sticks out one pixel past the body so that the cut leaves no sliver along the
    // edges. With u = 100 it takes about 22 pixels off the top and 20 off the side.
    const Shape shoulderCut = polygon({{x1 - u * 0.22f, y0 - 1}, {x1 + 1, y0 - 1}, {x1 + 1, y0 + u * 0.2f}});
    const Shape can = subtract(body, shoulderCut);
    const Shape handle =
        subtract(roundedRect(x0 + u * 0.02f, y0 - u * 0.16f, x0 + u * 0.34f, y0 + u * 0.05f, u * 0.06f),
                 roundedRect(x0 + u * 0.09f, y0 - u * 0.1f, x0 + u * 0.27f, y0 - u * 0.01f, u * 0.03f));
    const Shape spout = rotate(roundedRect(x1 - u * 0.15f, y0 - u * 0.17f, x1 - u * 0.03f, y0 + u * 0.1f, u * 0.03f),
                               {x1 - u * 0.09f, y0}, 0.6f);
    // Shadow and outline take the united silhouette; outlining each part would draw dark lines
    // across the joins.
    const Shape all = unite({can, handle, spout});
    img.shadow(all, {0, u * 0.05f}, u * 0.04f, kShadow);
    img.outline(all, u * 0.04f, kInk);
    // Of the three parts the can is filled last, so it covers the handle's lower end.
    img.fill(spout, paint::linear({0, y0 - u * 0.2f}, {0, y0 + u * 0.1f}, hex(0xE6E9EF), hex(0x8A93A6)));
    img.fill(handle, paint::linear({0, y0 - u * 0.16f}, {0, y0}, hex(0xFF7A6A), kRedDeep));
    img.fill(can, paint::linear({x0, 0}, {x1, 0}, {{0.0f, hex(0xFF7B66)}, {0.45f, kRed}, {1.0f, kRedDeep}}));
    // The embossed cross of a jerry can.
    const float ix0 = x0 + u * 0.09f, ix1 = x1 - u * 0.09f, iy0 = y0 + u * 0.16f, iy1 = y1 - u * 0.08f;
    // At the panel's right edge the shoulder cut comes about 0.12 u down; starting at 0.16 u keeps
    // the panel clear of it.
    const Shape panel = roundedRect(ix0, iy0, ix1, iy1, u * 0.04f);
    img.stroke(panel, u * 0.03f, withAlpha(darken(kRedDeep, 0.3f), 0.7f));
    img.fill(intersect(unite(segment({ix0, iy0}, {ix1, iy1}, u * 0.028f), segment({ix1, iy0}, {ix0, iy1}, u * 0.028f)),
                       panel),
             withAlpha(darken(kRedDeep, 0.25f), 0.75f));
    img.fill(roundedRect(x0 + u * 0.03f, y0 + u * 0.04f, x0 + u * 0.08f, y1 - u * 0.06f, u * 0.025f), {1, 1, 1, 0.35f});
}

void drawLock(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const float bx0 = f.cx - u * 0.3f, bx1 = f.cx + u * 0.3f, by0 = f.cy - u * 0.04f, by1 = f.cy + u * 0.4f;
    const Shape shackle = arc({f.cx, by0}, u * 0.2f, -kPi, 0.0f, u * 0.065f);
    // The legs start 2 pixels above the arc's ends and run 0.05 u into the body, so neither join
    // shows a gap. The body is painted later and hides their feet.
    const Shape legs = unite(segment({f.cx - u * 0.2f, by0 - 2}, {f.cx - u * 0.2f, by0 + u * 0.05f}, u * 0.065f),
                             segment({f.cx + u * 0.2f, by0 - 2}, {f.cx + u * 0.2f, by0 + u * 0.05f}, u * 0.065f));
    const Shape metal = unite(shackle, legs);
    const Shape body = roundedRect(bx0, by0, bx1, by1, u * 0.08f);
    img.shadow(unite(metal, body), {0, u * 0.05f}, u * 0.04f, kShadow);
    img.outline(unite(metal, body), u * 0.04f, kInk);
    img.fill(metal, paint::linear({f.cx - u * 0.25f, 0}, {f.cx + u * 0.25f, 0}, hex(0xF2F4F8), hex(0x8C96A8)));
    img.fill(body, paint::linear({0, by0}, {0, by1}, hex(0xFFE27A), kGoldDeep));
    img.fill(roundedRect(bx0 + u * 0.04f, by0 + u * 0.04f, bx1 - u * 0.04f, by0 + u * 0.13f, u * 0.04f),
             {1, 1, 1, 0.35f});
    // The slot starts at 0.2 u, inside the circle, which ends at 0.245 u, so the two merge into
    // one keyhole.
    const Shape hole =
        unite(circle({f.cx, by0 + u * 0.18f}, u * 0.065f), polygon({{f.cx - u * 0.035f, by0 + u * 0.2f},
                                                                    {f.cx + u * 0.035f, by0 + u * 0.2f},
                                                                    {f.cx + u * 0.05f, by0 + u * 0.33f},
                                                                    {f.cx - u * 0.05f, by0 + u * 0.33f}}));
    img.fill(hole, hex(0x4A2C00));
}

void drawStar(PixelImage& img) {
    const Frame f = frameOf(img);
    // The outer radius stays at 0.4 s because offset then grows the shape by another 0.025 s.
    const Shape s = offset(polygon(starPoints({f.cx, f.cy + f.s * 0.03f}, f.s * 0.4f, f.s * 0.18f)), f.s * 0.025f);
    finished(img, s, hex(0xFFF07A), kGoldDeep, f.s);
}

void drawTrophy(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    // The box cuts the circle flat 0.08 u above its centre to make the rim. Its lower edge lies
    // below the circle, so the bowl stays round.
    const Shape cup = intersect(circle({f.cx, f.cy - u * 0.28f}, u * 0.3f),
                                roundedRect(f.cx - u * 0.3f, f.cy - u * 0.36f, f.cx + u * 0.3f, f.cy + u * 0.2f, 0));
    const Shape handles =
        unite(arc({f.cx - u * 0.28f, f.cy - u * 0.2f}, u * 0.1f, kPi * 0.5f, kPi * 1.5f, u * 0.035f),
              arc({f.cx + u * 0.28f, f.cy - u * 0.2f}, u * 0.1f, -kPi * 0.5f, kPi * 0.5f, u * 0.035f));
    // Overlaps the bowl by 0.04 u and the base by 0.02 u, so the union has no gap.
    const Shape stem = roundedRect(f.cx - u * 0.05f, f.cy - u * 0.02f, f.cx + u * 0.05f, f.cy + u * 0.22f, 0);
    const Shape base = roundedRect(f.cx - u * 0.2f, f.cy + u * 0.2f, f.cx + u * 0.2f, f.cy + u * 0.34f, u * 0.03f);
    finished(img, unite({cup, handles, stem, base}), hex(0xFFEB80), kGoldDeep, u);
    img.fill(polygon(starPoints({f.cx, f.cy - u * 0.17f}, u * 0.1f, u * 0.045f)), {1, 1, 1, 0.8f});
}

}  // namespace rl::art
