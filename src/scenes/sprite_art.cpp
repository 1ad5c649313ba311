/*
 * Draws the game's sprites in code, each from soft-edged shapes on a picture of whatever size it
 * is handed, and registers the drawing functions by name. registerGameSprites passes the table
 * built by entries() to a SpriteLibrary, and gameSpriteNames lists the names from that same table.
 * A drawing function measures its picture, places shapes as shares of that size with y growing
 * downwards, and paints from back to front, so the order of the calls is part of the picture. The
 * shared state is constant: a palette, the stroke alphabet, and the stage and vehicle tables.
 * Scenery that looks random comes from fixed seeds, so a picture comes out the same on every draw
 * at a given size.
 */
#include "scenes/sprite_art.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/render/pixel_image.hpp"
#include "platform/render/sprite_library.hpp"

namespace rl {

namespace {

using namespace shape;

// --- palette
const Rgba kInk = hex(0x1C2033);          // outlines
const Rgba kShadow{0.02f, 0.03f, 0.08f, 0.38f};
const Rgba kWhite{1, 1, 1, 1};
// Colours come in pairs: the plain one is the upper end of a gradient and its Deep partner the
// lower end. Changing one of a pair alters the shading of the controls, icons and pickups that
// share it.
const Rgba kGold = hex(0xFFD23F), kGoldDeep = hex(0xF29A00), kGoldRim = hex(0xB86A00);
const Rgba kRed = hex(0xFF5A45), kRedDeep = hex(0xC6201E);
const Rgba kGreen = hex(0x86E34F), kGreenDeep = hex(0x23A03A);
const Rgba kBlue = hex(0x5CC2FF), kBlueDeep = hex(0x1E68DA);
const Rgba kOrange = hex(0xFFC23A), kOrangeDeep = hex(0xFF7A00);

// Measures of one picture, worked out once per draw. Most small shapes scale by s, so they keep
// their proportions in a picture that is not square: 120 by 80 gives s = 80 and the centre (60,
// 40).
struct Frame {
    float w, h, s, cx, cy;  // size, the short side, the centre
};
Frame frameOf(const PixelImage& img) {
    // The values are matched to the fields of Frame by position, so a field moved there has to
    // move here as well.
    return {img.w(), img.h(), std::min(img.w(), img.h()), img.w() * 0.5f, img.h() * 0.5f};
}

// A shape with the game's standard finish: soft shadow, dark rim, gradient body
// and a gloss over its upper part.
void finished(PixelImage& img, const Shape& s, Rgba top, Rgba bottom, float unit, bool gloss = true) {
    const Box b = s.bounds;
    // Shadow, rim, body and gloss go on in this order because each covers part of the one before.
    // All are scaled by unit, not by the bounds of the shape: a unit of 100 gives a shadow dropped
    // by 5 pixels and a rim 4.5 pixels wide.
    img.shadow(s, {0, unit * 0.05f}, unit * 0.045f, kShadow);
    img.outline(s, unit * 0.045f, kInk);
    img.fill(s, paint::linear({0, b.y0}, {0, b.y1}, top, bottom));
    if (gloss) {
        const float mid = b.y0 + (b.y1 - b.y0) * 0.48f;
        // The gloss is the shape shrunk by 3.5 percent of unit and cut off at 48 percent of its
        // height. The cutting box reaches one pixel past the top and sides, so that its lower edge
        // alone makes a visible cut.
        const Shape upper = intersect(offset(s, -unit * 0.035f), roundedRect(b.x0 - 1, b.y0 - 1, b.x1 + 1, mid, 0));
        img.fill(upper, paint::linear({0, b.y0}, {0, mid}, {1, 1, 1, 0.42f}, {1, 1, 1, 0.06f}));
    }
}

// A white glyph with a rim and a shadow (icons).
void glyph(PixelImage& img, const Shape& s, float unit, Rgba top = kWhite, Rgba bottom = hex(0xDDE6F2)) {
    // Same layering as finished, but without the gloss and with a slightly wider rim. An icon made
    // of several parts has to be united into one shape first; parts passed in separate calls get a
    // rim and a shadow each, which also fall on whatever was drawn before.
    const Box b = s.bounds;
    img.shadow(s, {0, unit * 0.045f}, unit * 0.04f, {0, 0, 0, 0.45f});
    img.outline(s, unit * 0.05f, kInk);
    img.fill(s, paint::linear({0, b.y0}, {0, b.y1}, top, bottom));
}

// Gives n + 1 points, both ends included, so n must be at least 1 or the division has a zero below
// it. With y pointing down, a growing angle runs clockwise on the picture; passing t1 below t0
// runs the curve the other way, as the letters G and S need.
std::vector<Vec2> ellipsePoints(Vec2 c, float rx, float ry, float t0, float t1, int n) {
    std::vector<Vec2> p;
    for (int i = 0; i <= n; ++i) {
        const float t = t0 + (t1 - t0) * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
    }
    return p;
}

// A five-pointed star.
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner) {
    std::vector<Vec2> p;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps by 36 degrees. Even points lie on the outer radius and odd
        // ones on the inner, so the ten points make five tips with a notch after each.
        const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

// --- a rounded stroke lettering for the logo and small labels. Letters are
// strokes in a box one unit tall (y down); widths vary.

struct Letter {
    float width;
    std::vector<std::vector<Vec2>> strokes;
};

// Built on the first call and kept for the rest of the run, so the iterators and references taken
// by the callers stay valid. It holds just the capitals that the logo and the pedal labels use; a
// new word may need new letters here, since a letter not in the table leaves a blank.
const std::map<char, Letter>& letters() {
    static const std::map<char, Letter> table = [] {
        std::map<char, Letter> t;
        constexpr float hp = kPi / 2;
        t['I'] = {0.0f, {{{0, 0}, {0, 1}}}};
        t['L'] = {0.52f, {{{0, 0}, {0, 1}, {0.52f, 1}}}};
        t['E'] = {0.52f, {{{0.52f, 0}, {0, 0}, {0, 1}, {0.52f, 1}}, {{0, 0.5f}, {0.42f, 0.5f}}}};
        t['N'] = {0.62f, {{{0, 1}, {0, 0}, {0.62f, 1}, {0.62f, 0}}}};
        t['A'] = {0.66f, {{{0, 1}, {0.33f, 0}, {0.66f, 1}}, {{0.13f, 0.64f}, {0.53f, 0.64f}}}};
        t['K'] = {0.58f, {{{0, 0}, {0, 1}}, {{0.58f, 0}, {0.04f, 0.58f}}, {{0.2f, 0.42f}, {0.6f, 1}}}};
        {
            Letter d{0.64f, {{{0, 0}, {0, 1}}}};
            std::vector<Vec2> bowl{{0, 0}};
            // The half ellipse runs from (0.22, 0) through (0.64, 0.5) to (0.22, 1). The points
            // added before and after it, at x = 0, supply the straight top and bottom that join
            // the curve to the stem, and 0.22 + 0.42 is the letter's width of 0.64.
            for (Vec2 p : ellipsePoints({0.22f, 0.5f}, 0.42f, 0.5f, -hp, hp, 24)) bowl.push_back(p);
            bowl.push_back({0, 1});
            d.strokes.push_back(bowl);
            t['D'] = d;
        }
        {
            Letter r{0.6f, {{{0, 1}, {0, 0}}}};
            std::vector<Vec2> bowl{{0, 0}};
            // The curve is 0.54 tall, twice its vertical radius of 0.27, so it closes against the
            // stem at 0.54. The leg starts at that same height, and a change to the radius has to
            // be carried into both.
            for (Vec2 p : ellipsePoints({0.28f, 0.27f}, 0.3f, 0.27f, -hp, hp, 18)) bowl.push_back(p);
            bowl.push_back({0, 0.54f});
            r.strokes.push_back(bowl);
            r.strokes.push_back({{0.24f, 0.54f}, {0.6f, 1}});
            t['R'] = r;
        }
        {
            Letter b{0.6f, {{{0, 1}, {0, 0}}}};
            std::vector<Vec2> up{{0, 0}};
            for (Vec2 p : ellipsePoints({0.27f, 0.25f}, 0.28f, 0.25f, -hp, hp, 16)) up.push_back(p);
            up.push_back({0, 0.5f});
            std::vector<Vec2> lo{{0, 0.5f}};
            for (Vec2 p : ellipsePoints({0.3f, 0.75f}, 0.3f, 0.25f, -hp, hp, 16)) lo.push_back(p);
            lo.push_back({0, 1});
            // The assignment replaces the stroke given at construction, so the stem is listed
            // again beside the two bowls. Both bowls meet at 0.5, and the lower one reaches
            // further right, 0.6 against 0.55.
            b.strokes = {{{0, 1}, {0, 0}}, up, lo};
            t['B'] = b;
        }
        {
            Letter g{0.74f, {}};
            // The angle falls from -0.72 to a full negative turn, so the stroke starts at the
            // upper right, passes over the top, down the left side and along the bottom, and ends
            // at the middle of the right side. The extra point then draws the inward bar.
            auto arc = ellipsePoints({0.37f, 0.5f}, 0.37f, 0.5f, -0.72f, -2.0f * kPi, 40);
            arc.push_back({0.45f, 0.54f});
            g.strokes.push_back(arc);
            t['G'] = g;
        }
        {
            Letter s{0.6f, {}};
            auto up = ellipsePoints({0.3f, 0.255f}, 0.3f, 0.255f, -0.45f, -1.5f * kPi, 20);
            auto lo = ellipsePoints({0.3f, 0.745f}, 0.3f, 0.255f, -hp, 2.6f, 20);
            // The upper curve ends at (0.3, 0.51) and the lower one begins at (0.3, 0.49).
            // Dropping that first lower point keeps the joined stroke from stepping back upwards
            // in the middle of the letter.
            up.insert(up.end(), lo.begin() + 1, lo.end());
            s.strokes.push_back(up);
            t['S'] = s;
        }
        return t;
    }();
    return table;
}

// Text measured in cap heights for a stroke of `weight` cap heights.
float lettersWidth(const std::string& text, float weight, float gap) {
    float w = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        // Must agree with the way lettering advances, including the 0.4 for a character that is
        // not in the table, or centred text drifts sideways. GAS with weight 0.24 and gap 0.16
        // gives 2.0 + 0.72 + 0.32 = 3.04, which is 30.4 pixels at a cap of 10. Empty text gives 0.
        auto it = letters().find(text[i]);
        w += (it != letters().end() ? it->second.width : 0.4f) + weight;
        // A gap goes between letters and not after the last one. Writing the test as i + 1 avoids
        // size() - 1, which would wrap round for an empty string.
        if (i + 1 < text.size()) w += gap;
    }
    return w;
}

// The text as one shape, its top-left at `at`, letters `cap` pixels tall.
// `lift(i)` raises letter i by that many pixels (an arched logo).
Shape lettering(const std::string& text, Vec2 at, float cap, float weight, float gap,
                const std::function<float(int)>& lift = nullptr) {
    std::vector<Shape> parts;
    // Half the stroke's thickness in pixels. The table stores centre lines, so the first letter
    // begins this far in from at.x to keep its left edge on at.x.
    const float hw = weight * cap * 0.5f;
    float x = at.x + hw;
    for (size_t i = 0; i < text.size(); ++i) {
        auto it = letters().find(text[i]);
        if (it == letters().end()) {
            // An unknown character, a space among them, takes the same room as a letter 0.4 wide
            // and draws nothing.
            x += (0.4f + weight + gap) * cap;
            continue;
        }
        // Negated because y grows downwards: a positive lift must reduce y. The index counts
        // characters of the text, blanks included.
        const float dy = lift ? -lift(static_cast<int>(i)) : 0.0f;
        for (const auto& stroke : it->second.strokes) {
            std::vector<Vec2> pts;
            // The height is squeezed by half a stroke at each end so that the thick stroke fills
            // exactly cap pixels. With cap 100 and weight 0.25, hw is 12.5: centre lines run from
            // 12.5 to 87.5 and the painted letter from 0 to 100. Widths are not squeezed, because
            // the advance below already adds the weight.
            for (Vec2 p : stroke) pts.push_back({x + p.x * cap, at.y + hw + dy + p.y * (cap - 2 * hw)});
            parts.push_back(polyline(std::move(pts), hw));
        }
        x += (it->second.width + weight + gap) * cap;
    }
    return unite(std::move(parts));
}

// A small label centred at c, `cap` pixels tall, white with a dark rim.
void label(PixelImage& img, const std::string& text, Vec2 c, float cap, Rgba fill = kWhite) {
    const float weight = 0.24f, gap = 0.16f;
    // Measured with the same weight and gap that lettering gets on the next line; the centring
    // depends on the two calls agreeing.
    const float w = lettersWidth(text, weight, gap) * cap;
    const Shape s = lettering(text, {c.x - w * 0.5f, c.y - cap * 0.5f}, cap, weight, gap);
    img.outline(s, cap * 0.12f, kInk);
    img.fill(s, fill);
}

// --- pickups

void drawCoin(PixelImage& img) {
    const Frame f = frameOf(img);
    const float r = f.s * 0.42f;
    const Vec2 c{f.cx, f.cy - f.s * 0.02f};
    const Shape disc = circle(c, r);
    img.shadow(disc, {0, f.s * 0.05f}, f.s * 0.04f, kShadow);
    img.outline(disc, f.s * 0.04f, kInk);
    // The coin's edge, seen a little from below, then its face.
    img.fill(disc, paint::linear({0, c.y - r}, {0, c.y + r}, kGoldDeep, kGoldRim));
    // Smaller than the disc and moved up, so more of the dark edge shows below than above. With r
    // = 42 the face leaves about 1.7 pixels of edge at the top and 6.7 at the bottom, which gives
    // the coin its thickness.
    const Shape face = circle({c.x, c.y - r * 0.06f}, r * 0.9f);
    img.fill(face, paint::radial({c.x - r * 0.3f, c.y - r * 0.4f}, r * 1.5f, hex(0xFFF09A), kGoldDeep));
    img.stroke(circle({c.x, c.y - r * 0.06f}, r * 0.7f), r * 0.07f, withAlpha(kGoldRim, 0.75f));
    const Shape star = polygon(starPoints({c.x, c.y - r * 0.04f}, r * 0.46f, r * 0.2f));
    // A darker copy of the star, moved down a little and painted first; the bright star then
    // covers all but its lower edge, and the star looks raised.
    img.fill(translate(star, {0, r * 0.05f}), withAlpha(kGoldRim, 0.8f));
    img.fill(star, paint::linear({0, c.y - r * 0.5f}, {0, c.y + r * 0.4f}, hex(0xFFFBE0), hex(0xFFD84A)));
    // Shine.
    img.fill(rotate(ellipse({c.x - r * 0.42f, c.y - r * 0.45f}, r * 0.2f, r * 0.09f), {c.x - r * 0.42f, c.y - r * 0.45f}, -0.75f),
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
    // The outline is built from the same corner points as the facets below, so moving a corner
    // moves both and leaves no gap between them.
    const Shape gem = polygon({tl, tr, gr, tip, gl});
    img.shadow(gem, {0, f.s * 0.05f}, f.s * 0.04f, kShadow);
    img.outline(gem, f.s * 0.04f, kInk);
    // A base coat under the facets, so the joins between neighbouring ones have blue behind them
    // and not the rim colour or the background.
    img.fill(gem, hex(0x1B8BE0));
    // These two points split the widest line of the gem in three. Three facets above that line and
    // three below it tile the whole outline, and their colours darken from left to right as if lit
    // from the left.
    const Vec2 ml{c.x - r * 0.3f, c.y - r * 0.2f}, mr{c.x + r * 0.3f, c.y - r * 0.2f};
    img.fill(polygon({tl, ml, gl}), hex(0x7FE6FF));
    img.fill(polygon({tl, tr, mr, ml}), hex(0xB8F4FF));
    img.fill(polygon({tr, gr, mr}), hex(0x45C6F5));
    img.fill(polygon({gl, ml, tip}), hex(0x36B2EE));
    img.fill(polygon({ml, mr, tip}), hex(0x1FA0EA));
    img.fill(polygon({mr, gr, tip}), hex(0x0E6CC4));
    img.stroke(polyline({gl, gr}, 0.5f), f.s * 0.012f, {1, 1, 1, 0.5f});
    // A sparkle.
    const Vec2 sp{c.x - r * 0.28f, c.y - r * 0.42f};
    img.fill(unite(ellipse(sp, r * 0.05f, r * 0.2f), ellipse(sp, r * 0.2f, r * 0.05f)), {1, 1, 1, 0.95f});
}

void drawFuelCan(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const float x0 = f.cx - u * 0.3f, x1 = f.cx + u * 0.32f, y0 = f.cy - u * 0.26f, y1 = f.cy + u * 0.42f;
    // Body with a slanted shoulder, the handle on top and the spout.
    const Shape body = roundedRect(x0, y0, x1, y1, u * 0.07f);
    // The triangle sticks out one pixel past the top and right sides, so the corner is cut clean
    // with no sliver left along the edges.
    const Shape shoulderCut = polygon({{x1 - u * 0.22f, y0 - 1}, {x1 + 1, y0 - 1}, {x1 + 1, y0 + u * 0.2f}});
    const Shape can = subtract(body, shoulderCut);
    const Shape handle = subtract(roundedRect(x0 + u * 0.02f, y0 - u * 0.16f, x0 + u * 0.34f, y0 + u * 0.05f, u * 0.06f),
                                  roundedRect(x0 + u * 0.09f, y0 - u * 0.1f, x0 + u * 0.27f, y0 - u * 0.01f, u * 0.03f));
    const Shape spout = rotate(roundedRect(x1 - u * 0.15f, y0 - u * 0.17f, x1 - u * 0.03f, y0 + u * 0.1f, u * 0.03f),
                               {x1 - u * 0.09f, y0}, 0.6f);
    // One shadow and one rim are drawn for the three parts together, so no dark line runs between
    // them. Each part is then filled in its own colours, the can last, so that it covers the ends
    // of the spout and handle that reach into it.
    const Shape all = unite({can, handle, spout});
    img.shadow(all, {0, u * 0.05f}, u * 0.04f, kShadow);
    img.outline(all, u * 0.04f, kInk);
    img.fill(spout, paint::linear({0, y0 - u * 0.2f}, {0, y0 + u * 0.1f}, hex(0xE6E9EF), hex(0x8A93A6)));
    img.fill(handle, paint::linear({0, y0 - u * 0.16f}, {0, y0}, hex(0xFF7A6A), kRedDeep));
    img.fill(can, paint::linear({x0, 0}, {x1, 0}, {{0.0f, hex(0xFF7B66)}, {0.45f, kRed}, {1.0f, kRedDeep}}));
    // The embossed cross of a jerry can.
    const float ix0 = x0 + u * 0.09f, ix1 = x1 - u * 0.09f, iy0 = y0 + u * 0.16f, iy1 = y1 - u * 0.08f;
    const Shape panel = roundedRect(ix0, iy0, ix1, iy1, u * 0.04f);
    img.stroke(panel, u * 0.03f, withAlpha(darken(kRedDeep, 0.3f), 0.7f));
    // The strokes run corner to corner and have thickness, so their ends would poke out of the
    // rounded panel; intersecting with the panel trims them.
    img.fill(intersect(unite(segment({ix0, iy0}, {ix1, iy1}, u * 0.028f), segment({ix1, iy0}, {ix0, iy1}, u * 0.028f)), panel),
             withAlpha(darken(kRedDeep, 0.25f), 0.75f));
    img.fill(roundedRect(x0 + u * 0.03f, y0 + u * 0.04f, x0 + u * 0.08f, y1 - u * 0.06f, u * 0.025f), {1, 1, 1, 0.35f});
}

void drawLock(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const float bx0 = f.cx - u * 0.3f, bx1 = f.cx + u * 0.3f, by0 = f.cy - u * 0.04f, by1 = f.cy + u * 0.4f;
    // From minus half a turn to zero is the upper half of the circle, because negative angles
    // point up on a picture with y down.
    const Shape shackle = arc({f.cx, by0}, u * 0.2f, -kPi, 0.0f, u * 0.065f);
    // The legs begin two pixels above the body's top edge to overlap the ends of the arc, and run
    // on into the body. The body is filled after the metal and hides their lower ends.
    const Shape legs = unite(segment({f.cx - u * 0.2f, by0 - 2}, {f.cx - u * 0.2f, by0 + u * 0.05f}, u * 0.065f),
                             segment({f.cx + u * 0.2f, by0 - 2}, {f.cx + u * 0.2f, by0 + u * 0.05f}, u * 0.065f));
    const Shape metal = unite(shackle, legs);
    const Shape body = roundedRect(bx0, by0, bx1, by1, u * 0.08f);
    img.shadow(unite(metal, body), {0, u * 0.05f}, u * 0.04f, kShadow);
    img.outline(unite(metal, body), u * 0.04f, kInk);
    img.fill(metal, paint::linear({f.cx - u * 0.25f, 0}, {f.cx + u * 0.25f, 0}, hex(0xF2F4F8), hex(0x8C96A8)));
    img.fill(body, paint::linear({0, by0}, {0, by1}, hex(0xFFE27A), kGoldDeep));
    img.fill(roundedRect(bx0 + u * 0.04f, by0 + u * 0.04f, bx1 - u * 0.04f, by0 + u * 0.13f, u * 0.04f), {1, 1, 1, 0.35f});
    const Shape hole = unite(circle({f.cx, by0 + u * 0.18f}, u * 0.065f),
                             polygon({{f.cx - u * 0.035f, by0 + u * 0.2f}, {f.cx + u * 0.035f, by0 + u * 0.2f},
                                      {f.cx + u * 0.05f, by0 + u * 0.33f}, {f.cx - u * 0.05f, by0 + u * 0.33f}}));
    img.fill(hole, hex(0x4A2C00));
}

void drawStar(PixelImage& img) {
    const Frame f = frameOf(img);
    // The centre is lowered because a five-pointed star reaches further up than down. In a picture
    // of 100 the top tip is 40 above the centre and the lower tips 32.4 below it; moving it by 3
    // makes that 37 and 35.4. The offset swells the polygon slightly.
    const Shape s = offset(polygon(starPoints({f.cx, f.cy + f.s * 0.03f}, f.s * 0.4f, f.s * 0.18f)), f.s * 0.025f);
    finished(img, s, hex(0xFFF07A), kGoldDeep, f.s);
}

void drawTrophy(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    // A circle cut flat a little above its middle makes the bowl. Its lowest point is at 0.02 of
    // the picture size below the centre, so the stem, which starts at 0.02 above the centre,
    // overlaps it and the parts join into one shape.
    const Shape cup = intersect(circle({f.cx, f.cy - u * 0.28f}, u * 0.3f),
                                roundedRect(f.cx - u * 0.3f, f.cy - u * 0.36f, f.cx + u * 0.3f, f.cy + u * 0.2f, 0));
    const Shape handles = unite(arc({f.cx - u * 0.28f, f.cy - u * 0.2f}, u * 0.1f, kPi * 0.5f, kPi * 1.5f, u * 0.035f),
                                arc({f.cx + u * 0.28f, f.cy - u * 0.2f}, u * 0.1f, -kPi * 0.5f, kPi * 0.5f, u * 0.035f));
    const Shape stem = roundedRect(f.cx - u * 0.05f, f.cy - u * 0.02f, f.cx + u * 0.05f, f.cy + u * 0.22f, 0);
    const Shape base = roundedRect(f.cx - u * 0.2f, f.cy + u * 0.2f, f.cx + u * 0.2f, f.cy + u * 0.34f, u * 0.03f);
    finished(img, unite({cup, handles, stem, base}), hex(0xFFEB80), kGoldDeep, u);
    img.fill(polygon(starPoints({f.cx, f.cy - u * 0.17f}, u * 0.1f, u * 0.045f)), {1, 1, 1, 0.8f});
}

// --- icons

void drawPause(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    glyph(img, unite(roundedRect(f.cx - u * 0.22f, f.cy - u * 0.26f, f.cx - u * 0.06f, f.cy + u * 0.26f, u * 0.04f),
                     roundedRect(f.cx + u * 0.06f, f.cy - u * 0.26f, f.cx + u * 0.22f, f.cy + u * 0.26f, u * 0.04f)),
          u);
}

void drawPlay(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    glyph(img, offset(polygon({{f.cx - u * 0.16f, f.cy - u * 0.22f}, {f.cx + u * 0.24f, f.cy}, {f.cx - u * 0.16f, f.cy + u * 0.22f}}), u * 0.05f), u);
}

Shape gear(Vec2 c, float u) {
    std::vector<Shape> parts{circle(c, u * 0.24f)};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4.0f;
        // Eight copies of one upright tooth, turned about the centre in steps of 45 degrees. The
        // tooth's foot is at 0.18 of u, inside the disc of radius 0.24, so no gap opens where they
        // meet.
        parts.push_back(rotate(roundedRect(c.x - u * 0.065f, c.y - u * 0.34f, c.x + u * 0.065f, c.y - u * 0.18f, u * 0.03f), c, a));
    }
    // The hole is cut after everything is united, so nothing added to the list can fill it again.
    return subtract(unite(std::move(parts)), circle(c, u * 0.1f));
}

void drawSettings(PixelImage& img) {
    const Frame f = frameOf(img);
    glyph(img, gear({f.cx, f.cy}, f.s), f.s);
}

Shape speaker(Vec2 c, float u) {
    return offset(polygon({{c.x - u * 0.3f, c.y - u * 0.09f}, {c.x - u * 0.17f, c.y - u * 0.09f}, {c.x - u * 0.02f, c.y - u * 0.23f},
                           {c.x - u * 0.02f, c.y + u * 0.23f}, {c.x - u * 0.17f, c.y + u * 0.09f}, {c.x - u * 0.3f, c.y + u * 0.09f}}),
                  u * 0.025f);
}

void drawSoundOn(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const Vec2 c{f.cx + u * 0.02f, f.cy};
    glyph(img, unite({speaker(c, u), arc({c.x, c.y}, u * 0.13f, -0.8f, 0.8f, u * 0.035f),
                      arc({c.x, c.y}, u * 0.25f, -0.85f, 0.85f, u * 0.035f)}),
          u);
}

Shape crossMark(Vec2 c, float r, float hw) {
    return unite(segment({c.x - r, c.y - r}, {c.x + r, c.y + r}, hw), segment({c.x + r, c.y - r}, {c.x - r, c.y + r}, hw));
}

void drawSoundOff(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const Vec2 c{f.cx + u * 0.02f, f.cy};
    glyph(img, speaker(c, u), u);
    // A second glyph call over the finished speaker: the cross brings its own dark rim and shadow,
    // which keep it apart from the white shape beneath.
    glyph(img, crossMark({c.x + u * 0.2f, c.y}, u * 0.08f, u * 0.035f), u, hex(0xFF8A7A), kRedDeep);
}

Shape note(Vec2 c, float u) {
    // The second head sits 0.06 of u higher than the first, and its stem ends higher by the same
    // amount. Both stems are therefore 0.42 of u long, and the slanted beam has to follow if
    // either head moves.
    const Vec2 h1{c.x - u * 0.16f, c.y + u * 0.18f}, h2{c.x + u * 0.16f, c.y + u * 0.12f};
    return unite({rotate(ellipse(h1, u * 0.1f, u * 0.075f), h1, -0.35f), rotate(ellipse(h2, u * 0.1f, u * 0.075f), h2, -0.35f),
                  segment({h1.x + u * 0.08f, h1.y}, {h1.x + u * 0.08f, c.y - u * 0.24f}, u * 0.03f),
                  segment({h2.x + u * 0.08f, h2.y}, {h2.x + u * 0.08f, c.y - u * 0.3f}, u * 0.03f),
                  polygon({{h1.x + u * 0.05f, c.y - u * 0.28f}, {h2.x + u * 0.11f, c.y - u * 0.34f},
                           {h2.x + u * 0.11f, c.y - u * 0.22f}, {h1.x + u * 0.05f, c.y - u * 0.16f}})});
}

void drawMusicOn(PixelImage& img) {
    const Frame f = frameOf(img);
    glyph(img, note({f.cx, f.cy}, f.s), f.s);
}

void drawMusicOff(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    glyph(img, note({f.cx, f.cy}, u), u);
    glyph(img, segment({f.cx - u * 0.3f, f.cy - u * 0.3f}, {f.cx + u * 0.3f, f.cy + u * 0.3f}, u * 0.04f), u, hex(0xFF8A7A), kRedDeep);
}

Shape arrowRight(Vec2 c, float u) {
    return offset(polygon({{c.x - u * 0.26f, c.y - u * 0.08f}, {c.x + u * 0.0f, c.y - u * 0.08f}, {c.x + u * 0.0f, c.y - u * 0.22f},
                           {c.x + u * 0.27f, c.y}, {c.x + u * 0.0f, c.y + u * 0.22f}, {c.x + u * 0.0f, c.y + u * 0.08f},
                           {c.x - u * 0.26f, c.y + u * 0.08f}}),
                  u * 0.025f);
}

void drawArrowRight(PixelImage& img) {
    const Frame f = frameOf(img);
    glyph(img, arrowRight({f.cx, f.cy}, f.s), f.s);
}

void drawArrowLeft(PixelImage& img) {
    const Frame f = frameOf(img);
    // Half a turn serves as a mirror image because the arrow is the same above and below its
    // middle line.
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
    // The top of the circle. The ring begins 0.7 radians past it and runs clockwise until 0.05
    // short of coming back to it, so the ring's end meets the base of the arrowhead, which points
    // right into the opening.
    const float end = -kPi * 0.5f;
    const Vec2 tip{c.x + r * std::cos(end), c.y + r * std::sin(end)};
    glyph(img, unite(arc(c, r, -kPi * 0.5f + 0.7f, kPi * 1.5f - 0.05f, u * 0.06f),
                     polygon({{tip.x - u * 0.02f, tip.y - u * 0.14f}, {tip.x + u * 0.17f, tip.y}, {tip.x - u * 0.02f, tip.y + u * 0.14f}})),
          u);
}

void drawHome(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const Shape roof = offset(polygon({{f.cx, f.cy - u * 0.3f}, {f.cx + u * 0.3f, f.cy - u * 0.02f}, {f.cx - u * 0.3f, f.cy - u * 0.02f}}), u * 0.02f);
    const Shape walls = roundedRect(f.cx - u * 0.2f, f.cy - u * 0.08f, f.cx + u * 0.2f, f.cy + u * 0.26f, u * 0.03f);
    // The door reaches 0.27 of u below the centre and the walls 0.26, so the cut goes through the
    // bottom edge and leaves no line under the opening.
    const Shape door = roundedRect(f.cx - u * 0.06f, f.cy + u * 0.06f, f.cx + u * 0.06f, f.cy + u * 0.27f, u * 0.03f);
    glyph(img, subtract(unite(roof, walls), door), u);
}

void drawCheck(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    glyph(img, polyline({{f.cx - u * 0.22f, f.cy}, {f.cx - u * 0.06f, f.cy + u * 0.16f}, {f.cx + u * 0.24f, f.cy - u * 0.18f}}, u * 0.07f), u,
          hex(0xB8FF8A), kGreenDeep);
}

// --- controls

// A chunky 3D button: a darker lip below the face, which sinks when pressed.
void drawButton(PixelImage& img, Rgba top, Rgba bottom, bool pressed) {
    const Frame f = frameOf(img);
    const float u = f.h;
    const float pad = u * 0.07f;
    // For a height of 100 the face runs from 7 to 82 at rest and from 12 to 88 when pressed, while
    // the lower edge of the whole button stays at 91. The face moves down and the visible lip
    // shrinks from 9 to 3, so the button seems to sink without changing its footprint at the
    // bottom.
    const float lip = pressed ? u * 0.03f : u * 0.09f;
    const float x0 = pad, x1 = f.w - pad, y0 = pad + (pressed ? u * 0.05f : 0.0f), y1 = f.h - pad - u * 0.02f;
    // The corner radius is held below half the height, so the corners cannot meet and the sides
    // keep a straight part.
    const float r = std::min((y1 - y0) * 0.42f, u * 0.3f);
    const Shape whole = roundedRect(x0, y0, x1, y1, r);
    const Shape face = roundedRect(x0, y0, x1, y1 - lip, r);
    img.shadow(whole, {0, u * 0.03f}, u * 0.05f, kShadow);
    img.outline(whole, u * 0.045f, kInk);
    // The whole button is filled with the dark lip colour first; the face then covers all of it
    // but the strip at the bottom.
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
    // Smaller and raised, so the darker disc shows mainly as a crescent underneath, the round
    // counterpart of the lip in drawButton.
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
    // One ridge for about every 0.12 of u, and at least three however short the plate is, which
    // also keeps the division below from having a zero count. In a 100 by 150 picture the space is
    // 80 pixels, so 80 / 12 gives 6 ridges.
    const int ridges = std::max(3, static_cast<int>((ry1 - ry0) / (u * 0.12f)));
    for (int i = 0; i < ridges; ++i) {
        // Each ridge is centred in its own equal slice, hence the added half. With six ridges over
        // 80 pixels the slices are 13.3 tall and the first ridge lies 6.7 below ry0.
        const float y = ry0 + (ry1 - ry0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(ridges);
        const Shape ridge = roundedRect(x0 + u * 0.14f, y - u * 0.03f, x1 - u * 0.14f, y + u * 0.03f, u * 0.03f);
        img.fill(translate(ridge, {0, u * 0.015f}), {0, 0, 0, 0.35f});
        img.fill(ridge, paint::linear({0, y - u * 0.03f}, {0, y + u * 0.03f}, hex(0xA9B2C6), hex(0x6C7488)));
    }
    img.fill(intersect(inner, roundedRect(x0, y0, x1, y0 + (y1 - y0) * 0.4f, 0)),
             paint::linear({0, y0}, {0, y0 + (y1 - y0) * 0.4f}, {1, 1, 1, 0.16f}, {1, 1, 1, 0.0f}));
    // The cap height is limited by the plate's width as well as by u, so the longer word fits.
    // BRAKE measures 4.8 cap heights, which at 0.14 of the plate's width takes about 67 percent of
    // it.
    label(img, gas ? "GAS" : "BRAKE", {f.cx, y1 - f.h * 0.12f}, std::min(u * 0.16f, (x1 - x0) * 0.14f), gas ? hex(0xD8FFC0) : hex(0xFFD0C8));
}

// --- gauges

Shape pump(Vec2 c, float u) {
    const Shape body = roundedRect(c.x - u * 0.2f, c.y - u * 0.26f, c.x + u * 0.1f, c.y + u * 0.28f, u * 0.05f);
    const Shape window = roundedRect(c.x - u * 0.13f, c.y - u * 0.18f, c.x + u * 0.03f, c.y - u * 0.04f, u * 0.02f);
    const Shape hose = polyline({{c.x + u * 0.1f, c.y - u * 0.14f}, {c.x + u * 0.2f, c.y - u * 0.06f}, {c.x + u * 0.2f, c.y + u * 0.14f},
                                 {c.x + u * 0.14f, c.y + u * 0.18f}},
                                u * 0.035f);
    // The window is cut from the body before the hose is added, so the cut can affect the body
    // alone.
    return unite(subtract(body, window), hose);
}

void drawFuelIcon(PixelImage& img) {
    const Frame f = frameOf(img);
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
    const float wx0 = f.w * (kFuelWindow.cx - kFuelWindow.w * 0.5f), wx1 = f.w * (kFuelWindow.cx + kFuelWindow.w * 0.5f);
    // The window is stored as a centre and a size in shares of the picture: a cx of 0.5 with a w
    // of 0.6 would run from 0.2 to 0.8 of the width. Taking it from kFuelWindow keeps the painted
    // well in step with any other user of that constant.
    const float wy0 = f.h * (kFuelWindow.cy - kFuelWindow.h * 0.5f), wy1 = f.h * (kFuelWindow.cy + kFuelWindow.h * 0.5f);
    const Shape well = roundedRect(wx0 - u * 0.03f, wy0 - u * 0.03f, wx1 + u * 0.03f, wy1 + u * 0.03f, (wy1 - wy0) * 0.5f);
    img.fill(well, hex(0x141724));
    img.fill(intersect(well, roundedRect(0, wy0 - u * 0.03f, f.w, wy0 + u * 0.06f, 0)), {0, 0, 0, 0.4f});
    // Quarter marks above the well.
    for (int i = 1; i < 4; ++i) {
        const float x = wx0 + (wx1 - wx0) * static_cast<float>(i) / 4.0f;
        img.fill(segment({x, wy1 + u * 0.06f}, {x, wy1 + u * 0.1f}, u * 0.012f), {1, 1, 1, 0.5f});
    }
    // Halfway between the frame's left edge and the start of the well, so the pump stays centred
    // in its space if the window is moved.
    const float px = pad + (wx0 - pad) * 0.5f;
    glyph(img, pump({px, f.cy}, u * 0.8f), u * 0.7f, hex(0xFFE066), kOrangeDeep);
}

void drawFuelGaugeFill(PixelImage& img) {
    const Frame f = frameOf(img);
    const Shape bar = roundedRect(0, 0, f.w, f.h, f.h * 0.5f);
    // The colours belong to places along the bar: red at the left end, yellow at 35 percent and
    // green at the right end. The two strips that follow, one light and one dark, are cut to the
    // bar so its round ends stay transparent.
    img.fill(bar, paint::linear({0, 0}, {f.w, 0}, {{0.0f, hex(0xFF3B30)}, {0.35f, hex(0xFFC93A)}, {1.0f, hex(0x5EDB3C)}}));
    img.fill(intersect(bar, roundedRect(0, 0, f.w, f.h * 0.45f, 0)), {1, 1, 1, 0.35f});
    img.fill(intersect(bar, roundedRect(0, f.h * 0.75f, f.w, f.h, 0)), {0, 0, 0, 0.15f});
}

// Dial angles: counter-clockwise degrees from pointing right, as the game
// turns the needle; on the y-down picture that is the negative angle.
Vec2 dialPoint(Vec2 c, float r, float degrees) {
    // The minus turns counter-clockwise degrees into the picture's clockwise angles. At 90 degrees
    // the sine is -1, which gives c.y - r, the point straight above the centre.
    const float a = -degToRad(degrees);
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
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
    // The band covers dial angles 27 down to -3, a little past the last mark at 5. The larger dial
    // angle is passed first because negating it makes it the smaller picture angle.
    img.fill(arc(c, r * 0.72f, -degToRad(hi + 22.0f), -degToRad(hi - 8.0f), r * 0.07f), hex(0xFF4A3A));
    for (int i = 0; i <= 20; ++i) {
        // The 21 marks are 4.75 degrees apart and lo is greater than hi, so the angle falls as the
        // reading rises. Every fifth mark is long and bright: those at 100, 76.25, 52.5, 28.75 and
        // 5 degrees.
        const float d = lo + (hi - lo) * static_cast<float>(i) / 20.0f;
        const bool major = i % 5 == 0;
        const float r0 = r * (major ? 0.6f : 0.68f), r1 = r * 0.8f;
        img.fill(segment(dialPoint(c, r0, d), dialPoint(c, r1, d), u * (major ? 0.016f : 0.009f)), major ? kWhite : Rgba{1, 1, 1, 0.7f});
    }
    // The far side of the dial is quiet: a small emblem.
    img.fill(arc(c, r * 0.5f, -degToRad(250.0f), -degToRad(150.0f), r * 0.02f), {1, 1, 1, 0.15f});
    img.fill(circle({c.x, c.y}, r * 0.12f), hex(0x0C0F1A));
    img.fill(intersect(face, circle({c.x - r * 0.25f, c.y - r * 0.95f}, r * 1.0f)), {1, 1, 1, 0.06f});
}

void drawNeedle(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const Vec2 c{f.cx, f.cy};
    // At rest the needle points right, which is zero degrees in dialPoint, and it turns about the
    // centre of the picture. Both the hub and the short tail are placed from that centre; moving
    // the shape off it would make the needle swing round a point outside its hub.
    const Shape needle = polygon({{c.x - u * 0.08f, c.y - u * 0.022f}, {c.x + u * 0.4f, c.y - u * 0.006f},
                                  {c.x + u * 0.4f, c.y + u * 0.006f}, {c.x - u * 0.08f, c.y + u * 0.022f}});
    img.shadow(needle, {u * 0.01f, u * 0.02f}, u * 0.02f, {0, 0, 0, 0.5f});
    img.outline(needle, u * 0.012f, darken(kRedDeep, 0.4f));
    img.fill(needle, paint::linear({0, c.y - u * 0.02f}, {0, c.y + u * 0.02f}, hex(0xFF7A5A), kRedDeep));
    const Shape cap = circle(c, u * 0.06f);
    img.outline(cap, u * 0.012f, kInk);
    img.fill(cap, paint::radial({c.x - u * 0.02f, c.y - u * 0.02f}, u * 0.07f, hex(0xF0F3F8), hex(0x6E778A)));
}

// --- scenery helpers

// A ridge line from layered sines: smooth, wide hills with some character.
std::function<float(float)> ridge(float base, float amp, float period, float phase, float rough = 0.25f) {
    // Captures by copy, because the returned function outlives this call and its parameters.
    return [=](float x) {
        const float t = x / period * 2.0f * kPi + phase;
        // The waves have periods that do not fit evenly into one another, so the line does not
        // simply repeat after one period. The height stays within amp * (0.9 + rough) of base: an
        // amp of 36 with the default rough keeps it within 41.4 pixels. The result depends on the
        // arguments alone, so equal arguments give the same line again.
        return base - amp * (0.6f * std::sin(t) + 0.3f * std::sin(t * 2.13f + 1.7f) + rough * std::sin(t * 5.3f + 0.4f));
    };
}

void cloud(PixelImage& img, Vec2 c, float s, float alpha = 1.0f) {
    const Shape puff = unite({circle({c.x - s * 0.5f, c.y + s * 0.05f}, s * 0.32f), circle({c.x, c.y - s * 0.12f}, s * 0.45f),
                              circle({c.x + s * 0.5f, c.y + s * 0.02f}, s * 0.35f),
                              roundedRect(c.x - s * 0.8f, c.y, c.x + s * 0.85f, c.y + s * 0.32f, s * 0.16f)});
    // The shadow's strength is multiplied by alpha too, so a faint cloud does not keep a
    // full-strength shadow.
    img.shadow(puff, {0, s * 0.08f}, s * 0.1f, {0.2f, 0.35f, 0.6f, 0.18f * alpha});
    img.fill(puff, paint::linear({0, c.y - s * 0.6f}, {0, c.y + s * 0.32f}, {1, 1, 1, alpha}, {0.86f, 0.92f, 1.0f, alpha}));
}

// The foot is the middle of the bottom edge, and h is the full height from there to the tip. The
// callers rely on that to stand trees on a ridge line and to place snow on the tip.
void pine(PixelImage& img, Vec2 foot, float h, Rgba c) {
    const Shape tree = unite({polygon({{foot.x, foot.y - h}, {foot.x + h * 0.28f, foot.y - h * 0.35f}, {foot.x - h * 0.28f, foot.y - h * 0.35f}}),
                              polygon({{foot.x, foot.y - h * 0.75f}, {foot.x + h * 0.36f, foot.y - h * 0.12f},
                                       {foot.x - h * 0.36f, foot.y - h * 0.12f}}),
                              roundedRect(foot.x - h * 0.05f, foot.y - h * 0.16f, foot.x + h * 0.05f, foot.y, 0)});
    img.fill(tree, c);
    // The left half of the tree is painted again in a lighter, half-transparent tone, as light
    // from the left; the box ends exactly at foot.x.
    img.fill(intersect(tree, roundedRect(foot.x - h, foot.y - h, foot.x, foot.y, 0)), withAlpha(lighten(c, 0.25f), 0.5f));
}

void roundTree(PixelImage& img, Vec2 foot, float h, Rgba c) {
    // The trunk goes first and reaches up to half the height, so the crown painted afterwards
    // hides its upper end.
    img.fill(roundedRect(foot.x - h * 0.05f, foot.y - h * 0.5f, foot.x + h * 0.05f, foot.y, 0), darken(c, 0.45f));
    const Shape crown = unite(circle({foot.x, foot.y - h * 0.7f}, h * 0.3f), circle({foot.x - h * 0.15f, foot.y - h * 0.5f}, h * 0.2f));
    img.fill(crown, paint::linear({foot.x - h * 0.3f, 0}, {foot.x + h * 0.3f, 0}, lighten(c, 0.2f), darken(c, 0.15f)));
}

// A hill layer from a ridge: gradient body, a lighter crest line.
void hillLayer(PixelImage& img, const std::function<float(float)>& h, Rgba top, Rgba bottom, float crest) {
    const Frame f = frameOf(img);
    // Wider and deeper than the picture, so the rim shows only along the crest.
    const Shape body = below(h, -f.h * 0.2f, f.w + f.h * 0.2f, f.h * 1.2f);
    // The gradient starts at the top of the shape's bounds and not at the top of the picture, so
    // the lightest colour falls at the highest crest wherever the ridge lies.
    const float y0 = body.bounds.y0;
    img.fill(body, paint::linear({0, y0}, {0, f.h}, top, bottom));
    // A crest of 0 turns the light line off, as the hazy far layers ask for.
    if (crest > 0.0f) img.innerGlow(body, crest, withAlpha(lighten(top, 0.35f), 0.55f));
}

void sky(PixelImage& img, Rgba top, Rgba middle, Rgba horizon) {
    const Frame f = frameOf(img);
    img.fill(roundedRect(0, 0, f.w, f.h, 0), paint::linear({0, 0}, {0, f.h}, {{0.0f, top}, {0.55f, middle}, {1.0f, horizon}}));
}

void sun(PixelImage& img, Vec2 c, float r) {
    // The glow reaches 3.2 times the radius and its alpha falls to 0 there, so it ends without a
    // visible edge. The solid disc is painted over it.
    img.fill(circle(c, r * 3.2f), paint::radial(c, r * 3.2f, {{0.0f, {1, 0.97f, 0.8f, 0.55f}}, {0.4f, {1, 0.93f, 0.7f, 0.18f}}, {1.0f, {1, 0.9f, 0.7f, 0}}}));
    img.fill(circle(c, r), paint::radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.3f, hex(0xFFFBE6), hex(0xFFD75E)));
}

// --- splash and menu

void drawSplashBackground(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    // Painted from the farthest layer to the nearest: sky, sun, clouds, mountains, hills, trees,
    // track and foreground. Each hill covers the lower part of what came before, so a layer put in
    // at another place in the list changes what hides what.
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
        const float x = W * (0.05f + 0.11f * static_cast<float>(i)) + H * 0.03f * std::sin(static_cast<float>(i) * 3.1f);
        // Calls ridge with the same arguments as the hill layer above, so the trees stand on that
        // very crest; a change to one must be made to both. The small amount added to y sinks the
        // foot into the hill, and the sine of the index varies the height between 0.06 and 0.08 of
        // H.
        pine(img, {x, ridge(H * 0.7f, H * 0.09f, W * 0.7f, 2.2f)(x) + H * 0.012f}, H * (0.06f + 0.02f * std::fabs(std::sin(i * 1.7f))), hex(0x3F9A4C));
    }
    // Kept in a variable because the hill, the track and the round trees all follow this one line.
    const auto nearRidge = ridge(H * 0.84f, H * 0.07f, W * 0.9f, 4.0f, 0.15f);
    hillLayer(img, nearRidge, hex(0x6CCB4A), hex(0x3C9A37), H * 0.018f);
    // A dirt track along the near crest.
    const Shape track = ring(below([nearRidge, H](float x) { return nearRidge(x) + H * 0.035f; }, -2, W + 2, H * 3.0f), H * 0.014f);
    // The track is a band along the edge of the ground moved down by 0.035 of H. That ground goes
    // down to three picture heights, so the band along its floor lies far below the picture, and
    // this intersection keeps the rest inside.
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
        // Nothing is darkened until the squared distance passes 0.55, so the middle stays clear. A
        // corner has dx about 0.81 and dy about 0.67, a sum of 1.09, and so an alpha of about
        // 0.27; the middle of the top edge has 0.44 and gets none.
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
        // s runs from 0 to 1 across each repeat, and its first half gets a very faint white. With
        // H at 720 a repeat is 158 pixels along x, and adding 0.6 of y to x is what slants the
        // stripes.
        return Rgba{1, 1, 1, s < 0.5f ? 0.035f : 0.0f};
    });
    hillLayer(img, ridge(H * 0.78f, H * 0.08f, W * 0.6f, 1.3f, 0.3f), hex(0x3069B8), hex(0x2A5CA2), 0);
    hillLayer(img, ridge(H * 0.88f, H * 0.05f, W * 0.8f, 3.1f, 0.2f), hex(0x24508F), hex(0x1C3F73), H * 0.01f);
}

void drawTitle(PixelImage& img) {
    const Frame f = frameOf(img);
    const std::string word = "RIDGELINE";
    // Weight, gap and lean are shares of the cap height, so they must be settled before the cap
    // can be worked out from the picture's width.
    const float weight = 0.25f, gap = 0.12f, lean = 0.14f;
    // The word fits the picture's width and most of its height.
    const float capByW = f.w * 0.9f / (lettersWidth(word, weight, gap) + lean);
    // The smaller of the two limits wins. RIDGELINE measures 7.37 cap heights, or 7.51 with the
    // lean; at 860 by 250 the width allows 774 / 7.51 = 103 pixels and the height 155, so the cap
    // is 103.
    const float cap = std::min(f.h * 0.62f, capByW);
    const float width = lettersWidth(word, weight, gap) * cap;
    const float x0 = f.cx - width * 0.5f, y0 = f.cy - cap * 0.56f;
    const int n = static_cast<int>(word.size());
    // A gentle arch: the middle letters ride higher.
    auto lift = [&](int i) {
        // Runs from -1 at the first letter to 1 at the last, so the lift is a parabola: nothing at
        // the ends, 0.075 of the cap at the third letter and the full 0.1 at the fifth. It divides
        // by n - 1, so the word needs at least two letters.
        const float t = (static_cast<float>(i) - (n - 1) * 0.5f) / ((n - 1) * 0.5f);
        return cap * 0.1f * (1.0f - t * t);
    };
    // Built once and then used again for the shadow, side, rim, face, gloss and glow, so that they
    // all line up.
    const Shape text = baked(shear(lettering(word, {x0, y0}, cap, weight, gap, lift), f.cy, lean), cap * 0.4f);
    // The side is made of copies of the rimmed text moved down by depth and then by less and less,
    // so the copies run from far to near. The step is a sixth of depth but at least one pixel, so
    // the loop ends soon even for a tiny logo; at a cap of 103 it is about 1.7 pixels.
    const float rim = cap * 0.075f, depth = cap * 0.1f;
    img.shadow(offset(text, rim), {0, depth + cap * 0.06f}, cap * 0.08f, {0.05f, 0.02f, 0.1f, 0.45f});
    // The extruded side, then the rim, the face and its gloss.
    for (float d = depth; d > 0.0f; d -= std::max(1.0f, depth / 6.0f)) img.fill(translate(offset(text, rim), {0, d}), hex(0x2A1240));
    img.fill(offset(text, rim), kInk);
    // The gradient begins a tenth of a cap above y0 because the arch lifts the middle letters by
    // that much.
    img.fill(text, paint::linear({0, y0 - cap * 0.1f}, {0, y0 + cap}, {{0.0f, hex(0xFFF27A)}, {0.5f, hex(0xFFC21E)}, {1.0f, hex(0xFF6A00)}}));
    img.fill(intersect(offset(text, -cap * 0.045f), roundedRect(0, 0, f.w, y0 + cap * 0.45f, 0)),
             paint::linear({0, y0}, {0, y0 + cap * 0.45f}, {1, 1, 1, 0.55f}, {1, 1, 1, 0.1f}));
    img.innerGlow(text, cap * 0.05f, {0.75f, 0.25f, 0.0f, 0.45f});
}

// --- stage pictures: transparent above their skyline

void drawBgHills(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    hillLayer(img, ridge(H * 0.45f, H * 0.18f, W * 0.5f, 0.3f), withAlpha(hex(0xA5DDA0), 1), hex(0x86C98A), H * 0.02f);
    const auto near = ridge(H * 0.68f, H * 0.14f, W * 0.7f, 2.5f);
    hillLayer(img, near, hex(0x6BC45A), hex(0x47A049), H * 0.03f);
    for (int i = 0; i < 7; ++i) {
        const float x = W * (0.07f + 0.14f * static_cast<float>(i));
        // The foot is placed a little under the crest, so the trunk overlaps the hill and does not
        // seem to float above a sloping line.
        roundTree(img, {x, near(x) + H * 0.02f}, H * 0.16f, hex(0x348F3E));
    }
}

void drawBgMountains(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    auto peaks = [=](float period, float amp, float base, float phase) {
        return [=](float x) {
            const float t = x / period + phase;
            // A saw-tooth of one mountain per period, highest where the fraction of t is 0.5. With
            // a phase of 0.2 the first summit is therefore at 0.3 of a period. The sine factor on
            // the next line gives neighbouring summits different heights, and the last term
            // roughens the slopes.
            const float tri = std::fabs(std::fmod(t, 1.0f) - 0.5f) * 2.0f;  // 1 at valleys, 0 at peaks
            return base - amp * (1.0f - tri) * (0.75f + 0.25f * std::sin(t * 2.3f)) - amp * 0.08f * std::sin(x / period * 31.0f);
        };
    };
    const auto far = peaks(W * 0.33f, H * 0.5f, H * 0.75f, 0.2f);
    hillLayer(img, far, hex(0x8E9CC4), hex(0xB8C4E0), 0);
    // Snowy caps on the far range.
    const Shape farShape = below(far, -2, W + 2, H + 2);
    // The range minus the same range lowered by 0.07 of H leaves a strip that follows the skyline.
    // It is then cut at 0.48 of H, so the low ground between summits gets no snow.
    const Shape caps = subtract(farShape, below([far, H](float x) { return far(x) + H * 0.07f; }, -2, W + 2, H + 2));
    img.fill(intersect(caps, roundedRect(-2, -2, W + 2, H * 0.48f, 0)), {1, 1, 1, 0.9f});
    hillLayer(img, peaks(W * 0.25f, H * 0.32f, H * 0.92f, 0.55f), hex(0x6A79A6), hex(0x55638E), H * 0.01f);
}

void drawBgDunes(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    // A rough of 0.05 in place of the default 0.25 nearly removes the shortest wave, which leaves
    // the smooth backs of dunes.
    hillLayer(img, ridge(H * 0.5f, H * 0.16f, W * 0.6f, 0.9f, 0.05f), hex(0xFFC27A), hex(0xF2A45A), H * 0.02f);
    const auto near = ridge(H * 0.7f, H * 0.12f, W * 0.45f, 2.0f, 0.05f);
    hillLayer(img, near, hex(0xF7A650), hex(0xE08A3A), H * 0.03f);
    // A cactus or two.
    for (float xf : {0.22f, 0.71f}) {
        const float x = W * xf, y = near(x) + H * 0.02f, h = H * 0.2f;
        const Shape cactus = unite({roundedRect(x - h * 0.07f, y - h, x + h * 0.07f, y, h * 0.07f),
                                    polyline({{x - h * 0.07f, y - h * 0.45f}, {x - h * 0.25f, y - h * 0.45f}, {x - h * 0.25f, y - h * 0.75f}}, h * 0.05f),
                                    polyline({{x + h * 0.07f, y - h * 0.35f}, {x + h * 0.22f, y - h * 0.35f}, {x + h * 0.22f, y - h * 0.62f}}, h * 0.05f)});
        img.fill(cactus, paint::linear({x - h * 0.3f, 0}, {x + h * 0.3f, 0}, hex(0x5DBB63), hex(0x2E7F3B)));
    }
}

void drawBgCity(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    // A fixed seed gives the same skyline on each draw. Every call to rnd moves the sequence on,
    // so adding, removing or reordering a call changes all the buildings after it.
    uint32_t seed = 7;
    auto rnd = [&]() {
        seed = seed * 1664525u + 1013904223u;
        // Uses bits 8 to 23, since the lowest bits of a generator of this kind repeat after very
        // few steps. The result runs from 0 to 1, both included, and the unsigned product simply
        // wraps.
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int layer = 0; layer < 2; ++layer) {
        const Rgba c = layer == 0 ? hex(0x9DB6D6) : hex(0x5F7DA6);
        float x = -rnd() * W * 0.05f;
        while (x < W) {
            const float bw = W * (0.04f + rnd() * 0.06f);
            // The far layer has the taller buildings, up to 0.8 of H against 0.6, so they still
            // show above the near layer that is painted over them.
            const float bh = H * (layer == 0 ? 0.35f + rnd() * 0.45f : 0.2f + rnd() * 0.4f);
            const float top = H - bh;
            img.fill(roundedRect(x, top, x + bw, H + 1, 0), paint::linear({0, top}, {0, H}, c, darken(c, 0.12f)));
            if (layer == 1) {
                // Lit windows in a grid.
                for (float wy = top + H * 0.03f; wy < H - H * 0.04f; wy += H * 0.055f)
                    for (float wx = x + bw * 0.15f; wx < x + bw * 0.8f; wx += bw * 0.25f)
                        if (rnd() < 0.55f)
                            img.fill(roundedRect(wx, wy, wx + bw * 0.13f, wy + H * 0.028f, 1), withAlpha(hex(0xFFF2B0), 0.85f));
                // About three near buildings in ten get a thin mast. It is drawn upwards from the
                // roof line, so it belongs to the building just painted.
                if (rnd() < 0.3f) img.fill(roundedRect(x + bw * 0.45f, top - H * 0.06f, x + bw * 0.52f, top, 0), c);
            }
            // The advance is at least 0.044 of W, which bounds the loop. The small gap lets
            // whatever is behind show between neighbours.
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
        // The centre is pushed down by 1.2 times r, and the crater's half height is 0.55 of r, so
        // the crater starts below the ground line at its own x. Intersecting with the land trims
        // any part that a slope leaves in the sky.
        const float y = ground(x) + r * 1.2f + rnd() * H * 0.25f;
        const Shape crater = intersect(ellipse({x, y}, r * 1.6f, r * 0.55f), land);
        img.fill(crater, hex(0x6E7286));
        // A lighter floor, lower than the centre of the dark ellipse. The dark rim left over is
        // 0.25 of r thick at the top and 0.01 at the bottom, so the hollow seems lit from above.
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
    // The number of stars follows the area, so the sky looks equally dense at different sizes,
    // with eight as a minimum: 400 by 200 gives 32 + 8 = 40.
    const int n = static_cast<int>(f.w * f.h / 2500.0f) + 8;
    for (int i = 0; i < n; ++i) {
        // Values in a braced list are worked out from left to right, so x takes the first random
        // number and y the second. Arguments of an ordinary function call have no such fixed
        // order.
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
            // Stretching the sine by 2.2 and clamping it makes level tops and floors joined by
            // steep sides. It is flat wherever the sine passes 0.45 either way, so the tops take
            // up about 35 percent of each period.
            const float flat = std::clamp(t * 2.2f, -1.0f, 1.0f);  // flat-topped buttes
            return base - amp * (0.5f + 0.5f * flat) - amp * 0.05f * std::sin(x / period * 23.0f);
        };
    };
    hillLayer(img, mesa(H * 0.75f, H * 0.4f, W * 0.45f, 0.5f), hex(0xE08A5A), hex(0xC96C42), H * 0.015f);
    // Strata across the far buttes.
    const Shape far = below(mesa(H * 0.75f, H * 0.4f, W * 0.45f, 0.5f), -2, W + 2, H + 2);
    for (int i = 1; i < 6; ++i) {
        // Five bands from 0.43 to 0.75 of H. The far buttes stand between about 0.35 and 0.75, so
        // the bands cross them, and the intersection keeps the colour off the sky between them.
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
            return base - amp * (1.0f - tri) * (0.8f + 0.2f * std::sin(t * 1.7f)) - amp * 0.05f * std::sin(x / period * 27.0f);
        };
    };
    const auto far = peaks(W * 0.3f, H * 0.55f, H * 0.8f, 0.1f);
    hillLayer(img, far, hex(0xEAF4FF), hex(0xB7CDEA), 0);
    // A shaded side on each peak.
    img.fill(intersect(below(far, -2, W + 2, H + 2), roundedRect(-2, 0, W + 2, H, 0)), [=](float x, float) {
        // Repeats the period and the phase given to the far range. Its summits are where the
        // fraction is 0.5, so the tint covers the right-hand slope of each one; the numbers have
        // to change together with the range.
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
        // The cap shares its tip with the tree, foot minus h, and is slightly wider than the tree
        // at its lower edge, 0.14 of h against about 0.13, so no green shows along its sides.
        img.fill(polygon({{x, near(x) + H * 0.02f - h}, {x + h * 0.14f, near(x) + H * 0.02f - h * 0.7f},
                          {x - h * 0.14f, near(x) + H * 0.02f - h * 0.7f}}),
                 {1, 1, 1, 0.9f});
    }
}

void drawTintHills(PixelImage& img, bool near) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    const auto h = near ? ridge(H * 0.55f, H * 0.25f, W * 0.8f, 1.4f, 0.15f) : ridge(H * 0.4f, H * 0.3f, W * 0.55f, 0.2f, 0.3f);
    const Shape body = below(h, -H * 0.2f, W + H * 0.2f, H * 1.2f);
    // White to pale grey, so the picture carries shading and hardly any hue of its own.
    img.fill(body, paint::linear({0, body.bounds.y0}, {0, H}, kWhite, hex(0xD8DCE4)));
    img.innerGlow(body, H * 0.03f, {1, 1, 1, 0.6f});
}


// --- props that stand on the ground: each picture's foot is its bottom edge

void drawPropTree(PixelImage& img) {
    const Frame f = frameOf(img);
    const float H = f.h;
    img.shadow(circle({f.cx, H * 0.32f}, H * 0.28f), {0, H * 0.02f}, H * 0.03f, {0, 0, 0, 0.25f});
    img.fill(roundedRect(f.cx - H * 0.05f, H * 0.45f, f.cx + H * 0.05f, H, H * 0.02f), hex(0x6B4325));
    const Shape crown = unite({circle({f.cx, H * 0.3f}, H * 0.27f), circle({f.cx - H * 0.17f, H * 0.45f}, H * 0.17f),
                               circle({f.cx + H * 0.17f, H * 0.43f}, H * 0.18f)});
    img.outline(crown, H * 0.015f, hex(0x1F5A26));
    img.fill(crown, paint::linear({f.cx - H * 0.3f, H * 0.05f}, {f.cx + H * 0.3f, H * 0.6f}, hex(0x7CD35A), hex(0x2F8A36)));
    img.fill(circle({f.cx - H * 0.08f, H * 0.2f}, H * 0.07f), {1, 1, 1, 0.18f});
}

void drawPropBush(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    // The rounded box joins the three circles and fills down to the picture's bottom edge, so the
    // bush has a flat foot to stand on.
    const Shape bush = unite({circle({W * 0.3f, H * 0.62f}, H * 0.38f), circle({W * 0.55f, H * 0.45f}, H * 0.45f),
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
        // The same height that was given to pine above. The snow on the tip and on the two tiers
        // is measured from it, so the two values must match.
        const float h = H * 0.98f;
        img.fill(polygon({{foot.x, foot.y - h}, {foot.x + h * 0.14f, foot.y - h * 0.68f}, {foot.x - h * 0.14f, foot.y - h * 0.68f}}), {1, 1, 1, 0.95f});
        img.fill(ellipse({foot.x, foot.y - h * 0.36f}, h * 0.26f, h * 0.035f), {1, 1, 1, 0.9f});
        img.fill(ellipse({foot.x, foot.y - h * 0.13f}, h * 0.34f, h * 0.04f), {1, 1, 1, 0.9f});
    }
}

void drawPropCactus(PixelImage& img) {
    const Frame f = frameOf(img);
    const float H = f.h, x = f.cx, y = H;
    const float h = H * 0.98f;
    const Shape cactus = unite({roundedRect(x - h * 0.09f, y - h, x + h * 0.09f, y, h * 0.09f),
                                polyline({{x - h * 0.09f, y - h * 0.42f}, {x - h * 0.3f, y - h * 0.42f}, {x - h * 0.3f, y - h * 0.75f}}, h * 0.065f),
                                polyline({{x + h * 0.09f, y - h * 0.32f}, {x + h * 0.27f, y - h * 0.32f}, {x + h * 0.27f, y - h * 0.62f}}, h * 0.06f)});
    img.outline(cactus, h * 0.015f, hex(0x1E5A2A));
    img.fill(cactus, paint::linear({x - h * 0.35f, 0}, {x + h * 0.35f, 0}, hex(0x6FCB6A), hex(0x2E7F3B)));
    // Six short marks, at 0.12 to 0.82 of the height in steps of 0.14, which suggest the ribs of
    // the stem.
    for (float t = 0.12f; t < 0.95f; t += 0.14f) img.fill(roundedRect(x - h * 0.01f, y - h * t, x + h * 0.01f, y - h * t + h * 0.06f, 1), {0.1f, 0.35f, 0.15f, 0.45f});
    img.fill(circle({x, y - h * 0.985f}, h * 0.05f), hex(0xFF7BA8));
}

void drawPropRock(PixelImage& img) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    const Shape rock = polygon({{W * 0.04f, H}, {W * 0.1f, H * 0.5f}, {W * 0.3f, H * 0.18f}, {W * 0.55f, H * 0.06f},
                                {W * 0.8f, H * 0.25f}, {W * 0.95f, H * 0.62f}, {W * 0.98f, H}});
    img.outline(rock, H * 0.03f, hex(0x2A2C36));
    img.fill(rock, paint::linear({0, 0}, {W, H}, hex(0xA9ADBA), hex(0x5C606E)));
    img.fill(intersect(rock, polygon({{W * 0.3f, H * 0.18f}, {W * 0.55f, H * 0.06f}, {W * 0.62f, H * 0.5f}, {W * 0.36f, H * 0.62f}})), {1, 1, 1, 0.16f});
    img.fill(intersect(rock, roundedRect(0, H * 0.86f, W, H, 0)), {0, 0, 0, 0.18f});
}

void drawPropSnowman(PixelImage& img) {
    const Frame f = frameOf(img);
    const float H = f.h, x = f.cx;
    // The lowest ball ends exactly at the bottom edge, 0.78 + 0.22, and each ball overlaps the
    // next, so the three unite into one figure with a single outline.
    const Shape body = unite({circle({x, H * 0.78f}, H * 0.22f), circle({x, H * 0.47f}, H * 0.16f), circle({x, H * 0.24f}, H * 0.12f)});
    img.outline(body, H * 0.015f, hex(0x7A90B8));
    img.fill(body, paint::linear({x - H * 0.2f, 0}, {x + H * 0.2f, 0}, hex(0xFFFFFF), hex(0xC9D8EE)));
    img.fill(roundedRect(x - H * 0.09f, H * 0.04f, x + H * 0.09f, H * 0.15f, H * 0.01f), hex(0x23242E));
    img.fill(roundedRect(x - H * 0.13f, H * 0.14f, x + H * 0.13f, H * 0.16f, H * 0.01f), hex(0x23242E));
    img.fill(polygon({{x, H * 0.25f}, {x + H * 0.12f, H * 0.27f}, {x, H * 0.285f}}), hex(0xFF8A1E));
    for (float dx : {-0.04f, 0.04f}) img.fill(circle({x + H * dx, H * 0.21f}, H * 0.015f), hex(0x23242E));
    img.fill(roundedRect(x - H * 0.15f, H * 0.33f, x + H * 0.15f, H * 0.37f, H * 0.02f), hex(0xE94B3C));
    for (float y : {0.44f, 0.52f, 0.7f}) img.fill(circle({x, H * y}, H * 0.018f), hex(0x23242E));
}

// Mountains with a camp at their foot: the first view of the "terrain" stage.
void drawBgBasecamp(PixelImage& img) {
    drawBgMountains(img);
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h;
    for (int i = 0; i < 3; ++i) {
        // The tents shrink from 0.13 to 0.09 of H from left to right. They are spaced closer than
        // they are wide in a picture of ordinary shape and are painted in order, so each overlaps
        // the one before.
        const float x = W * (0.18f + 0.09f * static_cast<float>(i)), s = H * (0.13f - 0.02f * static_cast<float>(i));
        const Shape tent = polygon({{x - s, H * 0.985f}, {x, H * 0.985f - s * 1.1f}, {x + s, H * 0.985f}});
        img.outline(tent, H * 0.006f, hex(0x2A1C30));
        img.fill(tent, i == 1 ? hex(0x3FA0E0) : hex(0xF2A23A));
        img.fill(polygon({{x - s * 0.25f, H * 0.985f}, {x, H * 0.985f - s * 0.55f}, {x + s * 0.25f, H * 0.985f}}), hex(0x2A1C30));
    }
    const float px = W * 0.5f;
    img.fill(roundedRect(px - H * 0.006f, H * 0.62f, px + H * 0.006f, H, 0), hex(0x3A2A20));
    img.fill(polygon({{px, H * 0.62f}, {px + H * 0.12f, H * 0.655f}, {px, H * 0.69f}}), hex(0xE94B3C));
}

// A strip of stars with a ringed planet: one of the moon's sky layers.
void drawMoonPlanet(PixelImage& img) {
    drawMoonStars(img);
    const Frame f = frameOf(img);
    const Vec2 c{f.w * 0.62f, f.h * 0.42f};
    const float r = f.s * 0.16f;
    img.fill(circle(c, r * 2.6f), paint::radial(c, r * 2.6f, {0.6f, 0.5f, 1.0f, 0.25f}, {0.6f, 0.5f, 1.0f, 0}));
    img.fill(circle(c, r), paint::linear({c.x - r, c.y - r}, {c.x + r, c.y + r}, hex(0xF6C27A), hex(0xB05A3A)));
    // The upper half of the planet's disc is cut out of the ring, so the ring passes behind the
    // planet at the top and in front of it below.
    img.fill(subtract(ring(ellipse(c, r * 1.8f, r * 0.45f), r * 0.12f), intersect(circle(c, r), roundedRect(c.x - 2 * r, c.y - 2 * r, c.x + 2 * r, c.y, 0))),
             {0.95f, 0.9f, 0.8f, 0.85f});
}

// One stage's thumbnail. The id becomes the end of the sprite name, the two colours are the sky
// from top to bottom, and scenery is one of the background functions above, which paint onto that
// sky and leave the rest of it showing.
struct StageLook {
    const char* id;
    uint32_t skyTop, skyBottom;
    void (*scenery)(PixelImage&);
};

const StageLook kStages[] = {
    {"hills", 0x3FA8F0, 0xBDEBFF, drawBgHills},     {"desert", 0xF59A4A, 0xFFE0A8, drawBgDunes},
    {"road", 0x58B7E8, 0xD6F2EC, drawBgCity},        {"moon", 0x030617, 0x1A2260, drawBgMoon},
    {"terrain", 0x6FA8DC, 0xFFE6D8, drawBgMountains}, {"rocky", 0xF0A070, 0xFFE6D9, drawBgRocks},
    {"snow", 0x3A5AAD, 0xB9D4F2, drawBgSnow},
};

void drawStageThumb(PixelImage& img, const StageLook& s) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const float pad = u * 0.05f, r = u * 0.12f;
    const Shape card = roundedRect(pad, pad, f.w - pad, f.h - pad, r);
    img.shadow(card, {0, u * 0.03f}, u * 0.04f, kShadow);
    img.outline(card, u * 0.035f, kInk);
    // The scenery is painted on its own picture and laid into the card.
    PixelImage inner(img.width(), img.height());
    inner.fill(roundedRect(0, 0, f.w, f.h, 0), paint::linear({0, 0}, {0, f.h}, hex(s.skyTop), hex(s.skyBottom)));
    // The stars go on before the scenery so that the moon's ground covers the lower ones. Wrapping
    // the id in a string compares the text and not the two pointers.
    if (std::string(s.id) == "moon") drawMoonStars(inner);
    s.scenery(inner);
    img.fill(card, [&inner](float x, float y) {
        // Turns a position in the card into a pixel of the inner picture, which has the same size.
        // The clamp holds a sample at the far edge, such as x equal to the width, on the last
        // pixel.
        const int ix = std::clamp(static_cast<int>(x), 0, inner.width() - 1), iy = std::clamp(static_cast<int>(y), 0, inner.height() - 1);
        const Rgba p = inner.pixel(ix, iy);
        // The stored colour is already multiplied by its alpha, so it is divided out to give the
        // plain colour back: red 0.3 at alpha 0.5 becomes 0.6. A pixel with alpha 0 is passed on
        // as it is, because there is nothing to divide by.
        return p.a > 0 ? Rgba{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : p;
    });
    img.fill(intersect(card, roundedRect(0, 0, f.w, f.h * 0.4f, 0)), paint::linear({0, 0}, {0, f.h * 0.4f}, {1, 1, 1, 0.22f}, {1, 1, 1, 0}));
}

// --- world pieces

void drawWheel(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const Vec2 c{f.cx, f.cy};
    const float r = u * 0.48f;
    // Tread blocks round the tyre, so that a turning wheel is seen to turn.
    std::vector<Shape> tread{circle(c, r * 0.93f)};
    // Sixteen blocks, 22.5 degrees apart. Each reaches from 0.8 of r out to r, past the disc of
    // 0.93, so it is rooted in the tyre and stands out by 0.07 of r.
    for (int i = 0; i < 16; ++i)
        tread.push_back(rotate(roundedRect(c.x - r * 0.11f, c.y - r, c.x + r * 0.11f, c.y - r * 0.8f, r * 0.04f), c,
                               static_cast<float>(i) * kPi / 8.0f));
    const Shape tyre = unite(std::move(tread));
    // The dark rim widens the tyre from 0.48 to 0.492 of u, which still fits in the picture's half
    // size of 0.5. A larger tyre or rim would be cut off at the edges.
    img.fill(offset(tyre, u * 0.012f), kInk);
    img.fill(tyre, paint::radial(c, r, {{0.0f, hex(0x2A2D36)}, {0.8f, hex(0x343844)}, {1.0f, hex(0x1A1C22)}}));
    const Shape rim = circle(c, r * 0.58f);
    img.fill(offset(rim, u * 0.015f), hex(0x15171D));
    img.fill(rim, paint::linear({0, c.y - r * 0.6f}, {0, c.y + r * 0.6f}, hex(0xEDF0F5), hex(0x8C95A8)));
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 5.0f;
        img.fill(rotate(roundedRect(c.x - r * 0.07f, c.y - r * 0.5f, c.x + r * 0.07f, c.y - r * 0.12f, r * 0.05f), c, a), hex(0x6E778A));
    }
    img.fill(circle(c, r * 0.16f), hex(0x3B4150));
    img.fill(circle({c.x - r * 0.04f, c.y - r * 0.04f}, r * 0.08f), hex(0xB5BCCB));
}

// One vehicle's picture. The id ends its sprite name, body is the paint colour that drawVehicle
// lightens and darkens, and kind picks the outline.
struct VehicleLook {
    const char* id;
    uint32_t body;
    int kind;  // 0 jeep, 1 bike, 2 four-wheeler, 3 hatchback, 4 sports car
};

const VehicleLook kVehicles[] = {
    {"jeep", 0xE94B3C, 0}, {"bike", 0xFF8A1E, 1}, {"fwheel", 0x3FB54F, 2}, {"car1", 0x2F86E8, 3}, {"car2", 0xFFCC1E, 4},
};

void wheelAt(PixelImage& img, Vec2 c, float r) {
    img.fill(circle(c, r + r * 0.08f), kInk);
    img.fill(circle(c, r), paint::radial(c, r, hex(0x3A3E4A), hex(0x1C1E24)));
    img.fill(circle(c, r * 0.55f), paint::linear({0, c.y - r}, {0, c.y + r}, hex(0xE8ECF2), hex(0x8A93A6)));
    img.fill(circle(c, r * 0.18f), hex(0x3B4150));
}

void drawVehicle(PixelImage& img, const VehicleLook& v) {
    const Frame f = frameOf(img);
    // Places along the length are shares of W, while heights and wheel sizes are shares of u, so a
    // stretched picture gets a longer body but still has round wheels. In a 260 by 130 picture u
    // is 130.
    const float W = f.w, H = f.h, u = std::min(W / 2.0f, H);
    const Rgba body = hex(v.body);
    const float groundY = H * 0.86f;
    img.fill(ellipse({W * 0.5f, groundY + u * 0.02f}, W * 0.4f, u * 0.05f), {0, 0, 0, 0.25f});
    auto paintBody = [&](const Shape& s) {
        img.shadow(s, {0, u * 0.02f}, u * 0.03f, kShadow);
        img.outline(s, u * 0.03f, kInk);
        // The gradient and the gloss follow the bounds of the shape passed in, so a low car and a
        // tall jeep both get the full range from light to dark.
        img.fill(s, paint::linear({0, s.bounds.y0}, {0, s.bounds.y1}, lighten(body, 0.2f), darken(body, 0.15f)));
        img.fill(intersect(offset(s, -u * 0.03f), roundedRect(0, s.bounds.y0, W, s.bounds.y0 + (s.bounds.y1 - s.bounds.y0) * 0.4f, 0)),
                 {1, 1, 1, 0.25f});
    };
    const float wr = v.kind == 1 ? u * 0.2f : u * 0.17f;
    // The axle height is found from the ground and the wheel radius, so the wheels rest on the
    // ground line. The bodies below are placed from wy, and a new radius therefore raises or
    // lowers them too. At u = 130 a 22.1 pixel wheel puts wy at 89.7.
    const float wy = groundY - wr;
    float wx0 = W * 0.24f, wx1 = W * 0.76f;
    if (v.kind == 0) {  // jeep: boxy, roll bar, spare wheel
        const Shape s = unite({roundedRect(W * 0.1f, wy - u * 0.32f, W * 0.9f, wy + u * 0.05f, u * 0.06f),
                               roundedRect(W * 0.42f, wy - u * 0.58f, W * 0.7f, wy - u * 0.3f, u * 0.04f)});
        paintBody(s);
        img.fill(roundedRect(W * 0.46f, wy - u * 0.54f, W * 0.66f, wy - u * 0.36f, u * 0.03f), paint::linear({0, wy - u * 0.54f}, {0, wy - u * 0.36f}, hex(0xCFF2FF), hex(0x6FB8E0)));
        wheelAt(img, {W * 0.08f, wy - u * 0.14f}, u * 0.11f);
    } else if (v.kind == 1) {  // dirt bike: frame, seat, rider-less
        // The bike's wheels stand further apart. Both values must be set before the frame is
        // built, because the frame starts and ends at the axles, and they are used again for the
        // wheels at the end.
        wx0 = W * 0.2f;
        wx1 = W * 0.8f;
        const Shape frame = unite({polyline({{wx0, wy}, {W * 0.42f, wy - u * 0.3f}, {W * 0.62f, wy - u * 0.3f}, {wx1, wy}}, u * 0.035f),
                                   polyline({{W * 0.42f, wy - u * 0.3f}, {W * 0.5f, wy - u * 0.05f}, {W * 0.62f, wy - u * 0.3f}}, u * 0.03f),
                                   roundedRect(W * 0.3f, wy - u * 0.42f, W * 0.6f, wy - u * 0.32f, u * 0.05f),
                                   polyline({{W * 0.66f, wy - u * 0.3f}, {W * 0.7f, wy - u * 0.55f}, {W * 0.62f, wy - u * 0.6f}}, u * 0.03f)});
        paintBody(frame);
    } else if (v.kind == 2) {  // four-wheeler: chunky and low with a rack
        const Shape s = unite({roundedRect(W * 0.14f, wy - u * 0.28f, W * 0.86f, wy - u * 0.02f, u * 0.1f),
                               roundedRect(W * 0.3f, wy - u * 0.4f, W * 0.58f, wy - u * 0.26f, u * 0.05f),
                               polyline({{W * 0.62f, wy - u * 0.3f}, {W * 0.68f, wy - u * 0.5f}, {W * 0.6f, wy - u * 0.52f}}, u * 0.03f)});
        paintBody(s);
    } else if (v.kind == 3) {  // hatchback: a rounded cabin
        const Shape s = offset(polygon({{W * 0.08f, wy}, {W * 0.08f, wy - u * 0.22f}, {W * 0.3f, wy - u * 0.28f}, {W * 0.42f, wy - u * 0.52f},
                                        {W * 0.78f, wy - u * 0.52f}, {W * 0.9f, wy - u * 0.3f}, {W * 0.92f, wy}}),
                               u * 0.03f);
        paintBody(s);
        img.fill(offset(polygon({{W * 0.47f, wy - u * 0.45f}, {W * 0.62f, wy - u * 0.45f}, {W * 0.62f, wy - u * 0.3f}, {W * 0.38f, wy - u * 0.3f}}), u * 0.01f),
                 hex(0xBFEAFF));
        img.fill(offset(polygon({{W * 0.66f, wy - u * 0.45f}, {W * 0.76f, wy - u * 0.45f}, {W * 0.84f, wy - u * 0.3f}, {W * 0.66f, wy - u * 0.3f}}), u * 0.01f),
                 hex(0xBFEAFF));
    } else {  // sports car: low wedge with a spoiler
        // The last branch takes any kind that is not 0 to 3, so a new kind added to the table
        // without a branch of its own is drawn as this car.
        const Shape s = unite(offset(polygon({{W * 0.06f, wy - u * 0.02f}, {W * 0.08f, wy - u * 0.2f}, {W * 0.4f, wy - u * 0.26f}, {W * 0.52f, wy - u * 0.4f},
                                              {W * 0.72f, wy - u * 0.4f}, {W * 0.9f, wy - u * 0.24f}, {W * 0.94f, wy - u * 0.02f}}),
                                     u * 0.02f),
                              roundedRect(W * 0.84f, wy - u * 0.42f, W * 0.96f, wy - u * 0.36f, u * 0.02f));
        paintBody(s);
        img.fill(offset(polygon({{W * 0.54f, wy - u * 0.35f}, {W * 0.7f, wy - u * 0.35f}, {W * 0.8f, wy - u * 0.25f}, {W * 0.46f, wy - u * 0.25f}}), u * 0.01f),
                 hex(0x2A3550));
        img.fill(roundedRect(W * 0.12f, wy - u * 0.14f, W * 0.88f, wy - u * 0.1f, u * 0.02f), {1, 1, 1, 0.5f});
    }
    // Wheels come last so that they cover the lower edge of the body.
    wheelAt(img, {wx0, wy}, wr);
    wheelAt(img, {wx1, wy}, wr);
}

// A sprite name and the function that paints it. The function gets just a picture, so any further
// choice, such as a colour pair or the pressed state, has to be bound in a lambda.
struct Entry {
    std::string name;
    SpriteLibrary::Generator draw;
};

// Built on first use and kept for the rest of the run. To add a sprite, add a line here;
// gameSpriteNames and registerGameSprites both read this table, so they cannot disagree. The names
// are what scenes put into an image's sprite field and have to match exactly.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> all = [] {
        std::vector<Entry> e{
            {"coin", drawCoin},
            {"diamond", drawDiamond},
            {"fuel_can", drawFuelCan},
            {"lock", drawLock},
            {"star", drawStar},
            {"trophy", drawTrophy},
            {"pause", drawPause},
            {"play", drawPlay},
            {"settings", drawSettings},
            {"sound_on", drawSoundOn},
            {"sound_off", drawSoundOff},
            {"music_on", drawMusicOn},
            {"music_off", drawMusicOff},
            {"arrow_left", drawArrowLeft},
            {"arrow_right", drawArrowRight},
            {"close", drawClose},
            {"replay", drawReplay},
            {"home", drawHome},
            {"check", drawCheck},
            {"button", [](PixelImage& i) { drawButton(i, kOrange, kOrangeDeep, false); }},
            {"button_pressed", [](PixelImage& i) { drawButton(i, kOrange, kOrangeDeep, true); }},
            {"button_green", [](PixelImage& i) { drawButton(i, kGreen, kGreenDeep, false); }},
            {"button_blue", [](PixelImage& i) { drawButton(i, kBlue, kBlueDeep, false); }},
            {"button_red", [](PixelImage& i) { drawButton(i, kRed, kRedDeep, false); }},
            {"round_button", [](PixelImage& i) { drawRoundButton(i, kBlue, kBlueDeep); }},
            {"round_button_green", [](PixelImage& i) { drawRoundButton(i, kGreen, kGreenDeep); }},
            {"round_button_red", [](PixelImage& i) { drawRoundButton(i, kRed, kRedDeep); }},
            {"pedal_gas", [](PixelImage& i) { drawPedal(i, true); }},
            {"pedal_brake", [](PixelImage& i) { drawPedal(i, false); }},
            {"fuel_gauge", drawFuelGauge},
            {"fuel_gauge_fill", drawFuelGaugeFill},
            {"fuel_icon", drawFuelIcon},
            {"speedometer", drawSpeedometer},
            {"needle", drawNeedle},
            {"title", drawTitle},
            {"splash_background", drawSplashBackground},
            {"menu_background", drawMenuBackground},
            {"bg_hills", drawBgHills},
            {"bg_mountains", drawBgMountains},
            {"bg_dunes", drawBgDunes},
            {"bg_city", drawBgCity},
            {"bg_moon", drawBgMoon},
            {"bg_rocks", drawBgRocks},
            {"bg_snow", drawBgSnow},
            {"moon_stars", drawMoonStars},
            {"bg_basecamp", drawBgBasecamp},
            {"moon_planet", drawMoonPlanet},
            {"prop_tree", drawPropTree},
            {"prop_bush", drawPropBush},
            {"prop_pine", [](PixelImage& i) { drawPropPine(i, false); }},
            {"prop_snow_pine", [](PixelImage& i) { drawPropPine(i, true); }},
            {"prop_cactus", drawPropCactus},
            {"prop_rock", drawPropRock},
            {"prop_snowman", drawPropSnowman},
            {"tint_hills_far", [](PixelImage& i) { drawTintHills(i, false); }},
            {"tint_hills_near", [](PixelImage& i) { drawTintHills(i, true); }},
            {"wheel", drawWheel},
        };
        // The lambda refers to an element of kStages, which lasts as long as the program, so it
        // can be called long after this loop has ended. A table local to this function would not
        // allow that.
        for (const StageLook& s : kStages) e.push_back({std::string("stage_") + s.id, [&s](PixelImage& i) { drawStageThumb(i, s); }});
        // The names are put together from the ids: jeep becomes vehicle_jeep, the sprite that the
        // splash scene asks for. Renaming an id therefore breaks each place that uses the full
        // name.
        for (const VehicleLook& v : kVehicles) e.push_back({std::string("vehicle_") + v.id, [&v](PixelImage& i) { drawVehicle(i, v); }});
        return e;
    }();
    return all;
}

}  // namespace

// Copies the names out of entries() once, in table order, and returns the same list on later
// calls.
const std::vector<std::string>& gameSpriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : entries()) n.push_back(e.name);
        return n;
    }();
    return names;
}

void registerGameSprites(SpriteLibrary& library) {
    // The sprite "title" stands for the whole set: if the library has it, everything was added
    // before and a repeated call does nothing. The entry has to stay in the table for this test to
    // work, and a different library gets its own full set.
    if (library.has("title")) return;
    for (const Entry& e : entries()) library.add(e.name, e.draw);
}

namespace {
// The game's pictures are in the renderer's library from the start, whichever
// scene a run begins with (this file is linked in with the scene builders).
// Registering costs nothing: pictures are drawn on first use.

}  // namespace

}  // namespace rl
