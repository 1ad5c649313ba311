/*
 * Draws words without a font: each letter is a few strokes in a table, turned into thick polylines
 * and united into one shape for painting. lettersWidth measures a text and lettering builds it,
 * and both must advance by the same rule, or centring and fitting go wrong. label makes flat
 * captions, while drawTitle gives one fixed word an arch, a lean and an extruded side.
 */
#include "content/art/lettering.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace rl::art {

using namespace shape;

namespace {

// Letters are strokes in a box one unit tall (y down); widths vary.
struct Letter {
    float width;
    std::vector<std::vector<Vec2>> strokes;
};

// Built once, on first use. It holds just the capitals of GAS, BRAKE and RIDGELINE; another
// character, lower case included, has no entry and becomes a blank, so a new word may need new
// letters here.
const std::map<char, Letter>& letters() {
    static const std::map<char, Letter> table = [] {
        std::map<char, Letter> t;
        constexpr float hp = kPi / 2;
        // Widths are measured between stroke centres, so a single upright has width 0; the
        // stroke's thickness is added later as weight.
        t['I'] = {0.0f, {{{0, 0}, {0, 1}}}};
        t['L'] = {0.52f, {{{0, 0}, {0, 1}, {0.52f, 1}}}};
        t['E'] = {0.52f, {{{0.52f, 0}, {0, 0}, {0, 1}, {0.52f, 1}}, {{0, 0.5f}, {0.42f, 0.5f}}}};
        t['N'] = {0.62f, {{{0, 1}, {0, 0}, {0.62f, 1}, {0.62f, 0}}}};
        t['A'] = {0.66f, {{{0, 1}, {0.33f, 0}, {0.66f, 1}}, {{0.13f, 0.64f}, {0.53f, 0.64f}}}};
        t['K'] = {0.58f, {{{0, 0}, {0, 1}}, {{0.58f, 0}, {0.04f, 0.58f}}, {{0.2f, 0.42f}, {0.6f, 1}}}};
        {
            Letter d{0.64f, {{{0, 0}, {0, 1}}}};
            std::vector<Vec2> bowl{{0, 0}};
            // Going from -hp to hp runs from top to bottom by way of the right, and the points at
            // x = 0 before and after tie the bowl to the stem. Its far side, 0.22 + 0.42, matches
            // the letter's width of 0.64.
            for (Vec2 p : ellipsePoints({0.22f, 0.5f}, 0.42f, 0.5f, -hp, hp, 24)) bowl.push_back(p);
            bowl.push_back({0, 1});
            d.strokes.push_back(bowl);
            t['D'] = d;
        }
        {
            Letter r{0.6f, {{{0, 1}, {0, 0}}}};
            std::vector<Vec2> bowl{{0, 0}};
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
            b.strokes = {{{0, 1}, {0, 0}}, up, lo};
            t['B'] = b;
        }
        {
            Letter g{0.74f, {}};
            // Falling angles run counter-clockwise on the y-down picture: from the upper right
            // over the top, down the left and round to the middle of the right side, where the bar
            // turns inwards.
            auto arc = ellipsePoints({0.37f, 0.5f}, 0.37f, 0.5f, -0.72f, -2.0f * kPi, 40);
            arc.push_back({0.45f, 0.54f});
            g.strokes.push_back(arc);
            t['G'] = g;
        }
        {
            Letter s{0.6f, {}};
            auto up = ellipsePoints({0.3f, 0.255f}, 0.3f, 0.255f, -0.45f, -1.5f * kPi, 20);
            auto lo = ellipsePoints({0.3f, 0.745f}, 0.3f, 0.255f, -hp, 2.6f, 20);
            // The upper curve ends at y = 0.51 and the lower one starts at 0.49; skipping that
            // first point keeps the stroke from doubling back at the join.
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
        auto it = letters().find(text[i]);
        // GAS at weight 0.24 and gap 0.16 measures 2.0 + 3 * 0.24 + 2 * 0.16 = 3.04 cap heights.
        // The 0.4 for a missing letter must equal the one in lettering.
        w += (it != letters().end() ? it->second.width : 0.4f) + weight;
        if (i + 1 < text.size()) w += gap;
    }
    return w;
}

// The text as one shape, its top-left at `at`, letters `cap` pixels tall.
// `lift(i)` raises letter i by that many pixels (an arched logo).
Shape lettering(const std::string& text, Vec2 at, float cap, float weight, float gap,
                const std::function<float(int)>& lift = nullptr) {
    std::vector<Shape> parts;
    const float hw = weight * cap * 0.5f;
    float x = at.x + hw;
    for (size_t i = 0; i < text.size(); ++i) {
        auto it = letters().find(text[i]);
        if (it == letters().end()) {
            x += (0.4f + weight + gap) * cap;
            continue;
        }
        const float dy = lift ? -lift(static_cast<int>(i)) : 0.0f;
        for (const auto& stroke : it->second.strokes) {
            std::vector<Vec2> pts;
            // Squeezing the height to cap - 2 hw and shifting it by hw keeps the thick strokes
            // within cap pixels. x is not squeezed, as each advance already adds the weight.
            for (Vec2 p : stroke) pts.push_back({x + p.x * cap, at.y + hw + dy + p.y * (cap - 2 * hw)});
            parts.push_back(polyline(std::move(pts), hw));
        }
        x += (it->second.width + weight + gap) * cap;
    }
    return unite(std::move(parts));
}

}  // namespace

void label(PixelImage& img, const std::string& text, Vec2 c, float cap, Rgba fill) {
    const float weight = 0.24f, gap = 0.16f;
    const float w = lettersWidth(text, weight, gap) * cap;
    const Shape s = lettering(text, {c.x - w * 0.5f, c.y - cap * 0.5f}, cap, weight, gap);
    img.outline(s, cap * 0.12f, kInk);
    img.fill(s, fill);
}

void drawTitle(PixelImage& img) {
    const Frame f = frameOf(img);
    const std::string word = "RIDGELINE";
    const float weight = 0.25f, gap = 0.12f, lean = 0.14f;
    // The word fits the picture's width and most of its height.
    const float capByW = f.w * 0.9f / (lettersWidth(word, weight, gap) + lean);
    // RIDGELINE is 7.37 caps wide, or 7.51 with its lean. At 1000 by 300 pixels the width allows
    // about 120 and the height 186, so the width decides.
    const float cap = std::min(f.h * 0.62f, capByW);
    const float width = lettersWidth(word, weight, gap) * cap;
    const float x0 = f.cx - width * 0.5f, y0 = f.cy - cap * 0.56f;
    const int n = static_cast<int>(word.size());
    // A gentle arch: the middle letters ride higher.
    auto lift = [&](int i) {
        // t runs from -1 to 1 across the word. With nine letters the fifth rises by 0.1 cap, the
        // third by 0.075 and the two ends not at all; a one-letter word would divide by zero here.
        const float t = (static_cast<float>(i) - (n - 1) * 0.5f) / ((n - 1) * 0.5f);
        return cap * 0.1f * (1.0f - t * t);
    };
    const Shape text = baked(shear(lettering(word, {x0, y0}, cap, weight, gap, lift), f.cy, lean), cap * 0.4f);
    // The side is a stack of copies painted from the farthest up to the nearest: at cap 120 the
    // depth is 12, giving six copies 2 pixels apart. Shadow, side and rim all use the text grown
    // by rim, so their edges line up.
    const float rim = cap * 0.075f, depth = cap * 0.1f;
    img.shadow(offset(text, rim), {0, depth + cap * 0.06f}, cap * 0.08f, {0.05f, 0.02f, 0.1f, 0.45f});
    // The extruded side, then the rim, the face and its gloss.
    for (float d = depth; d > 0.0f; d -= std::max(1.0f, depth / 6.0f))
        img.fill(translate(offset(text, rim), {0, d}), hex(0x2A1240));
    img.fill(offset(text, rim), kInk);
    // The gradient starts 0.1 cap above y0 because the arch lifts the middle letter that far.
    img.fill(text, paint::linear({0, y0 - cap * 0.1f}, {0, y0 + cap},
                                 {{0.0f, hex(0xFFF27A)}, {0.5f, hex(0xFFC21E)}, {1.0f, hex(0xFF6A00)}}));
    img.fill(intersect(offset(text, -cap * 0.045f), roundedRect(0, 0, f.w, y0 + cap * 0.45f, 0)),
             paint::linear({0, y0}, {0, y0 + cap * 0.45f}, {1, 1, 1, 0.55f}, {1, 1, 1, 0.1f}));
    img.innerGlow(text, cap * 0.05f, {0.75f, 0.25f, 0.0f, 0.45f});
}

}  // namespace rl::art
