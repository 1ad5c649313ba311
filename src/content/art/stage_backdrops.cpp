/*
 * Builds stage scenery as tiles measured in metres, with heights growing upwards, and offers each
 * as a named picture. stageScenery() picks a builder by name; the builder seeds its dice from name
 * and variant, makes skylines as functions of x, cuts bands and polygons from them and returns
 * coloured pieces from back to front, so later ones cover earlier ones. A skyline has to meet
 * itself at both ends, since tiles stand side by side. The dice are one running sequence, so
 * adding or moving a draw alters what is drawn after it in that tile.
 */
#include "content/art/stage_backdrops.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace rl::art {

namespace {

using Curve = std::function<float(float)>;

// --- what the tiles are built from

Curve level(float y) {
    return [y](float) { return y; };
}

// A hill or range from its skyline all the way down, as deep as its kind needs.
SceneryBand body(const Curve& top, float width, SceneryKind kind) {
    // The depth is a positive count downwards, hence the minus: a far range of depth 5 ends at
    // height -5.
    return {top, level(-depthBelow(kind)), 0.0f, width};
}

// A hill or range from its skyline down to just below the skyline in front
// of it, on the same tile, which hides the rest.
SceneryBand over(const Curve& top, const Curve& front, float width) {
    // The 0.3 m of overlap lets the front piece cover this lower edge, so no sky shows through the
    // seam. The curve is captured by value because the band is used after the builder's locals are
    // gone.
    return {top, [front](float x) { return front(x) - 0.3f; }, 0.0f, width};
}

// The lit rim along a skyline.
SceneryBand rim(const Curve& top, float thick, float x0, float x1) {
    // The band lies wholly under the skyline, so it brightens the edge without making the hill
    // taller.
    return {top, [top, thick](float x) { return top(x) - thick; }, x0, x1};
}

// Straight lines through points with x increasing; level beyond the ends.
Curve through(std::vector<Vec2> pts) {
    // The returned function owns the points. There must be at least one, since the first and last
    // are read without a check. With (0, 2), (2, 2) and (6, 8), x = 5 falls in the last segment at
    // t = 0.75 and gives 6.5.
    return [pts = std::move(pts)](float x) {
        if (x <= pts.front().x) return pts.front().y;
        for (size_t i = 1; i < pts.size(); ++i)
            if (x <= pts[i].x) {
                // The floor on the divisor keeps t finite for points almost on top of each other.
                const float t = (x - pts[i - 1].x) / std::max(pts[i].x - pts[i - 1].x, 1e-4f);
                return pts[i - 1].y + (pts[i].y - pts[i - 1].y) * t;
            }
        return pts.back().y;
    };
}

// A 32-bit FNV-1a hash of the name with the variant mixed in. Variant 0 leaves the bare hash, and
// the odd multiplier gives different variants of a name different seeds. The hash relies on
// unsigned arithmetic wrapping.
uint32_t seedOf(std::string_view name, int variant) {
    uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h ^ (static_cast<uint32_t>(variant) * 0x9E3779B9u);
}

// A mountain skyline: level at `edge` for the first and last metres, peaks
// between. `peaks` and `saddles` alternate from the left.
struct Range {
    std::vector<Vec2> peaks;    // tops
    std::vector<Vec2> saddles;  // lows, one more than the peaks
    Curve skyline;
};

// The count must be at least 1, as the width between the margins is divided by it. On a 36 m tile
// four peaks get 31 / 4 = 7.75 m each, and a top falls between 35% and 65% of its share, so x
// keeps increasing as through() requires.
Range mountainRange(float width, float edge, int count, float lo, float hi, float saddleLo, float saddleHi,
                    SceneryDice& dice) {
    Range r;
    const float margin = 2.5f;
    const float span = (width - 2.0f * margin) / static_cast<float>(count);
    std::vector<Vec2> pts{{0.0f, edge}, {margin, edge}};
    r.saddles.push_back({margin, edge});
    for (int i = 0; i < count; ++i) {
        const float x0 = margin + span * static_cast<float>(i);
        const Vec2 peak{x0 + span * dice.in(0.35f, 0.65f), dice.in(lo, hi)};
        pts.push_back(peak);
        r.peaks.push_back(peak);
        const bool last = i == count - 1;
        // The last saddle uses no dice: it sits at the edge height, so the tile ends as high as it
        // began and meets the next one without a step.
        const Vec2 saddle = last ? Vec2{width - margin, edge} : Vec2{x0 + span, dice.in(saddleLo, saddleHi)};
        pts.push_back(saddle);
        r.saddles.push_back(saddle);
    }
    pts.push_back({width, edge});
    r.skyline = through(pts);
    return r;
}

// The shaded right face of each peak and the lit left one, as triangles
// inside the range: from the peak down its face to the saddle, and back up
// along a steeper line.
void faces(const Range& r, SceneryPiece& lit, SceneryPiece& shade, float litShare = 0.35f, float shadeShare = 0.7f) {
    // Peak i stands between saddles i and i + 1, which is why a range needs one saddle more than
    // it has peaks.
    for (size_t i = 0; i < r.peaks.size(); ++i) {
        const Vec2 p = r.peaks[i], left = r.saddles[i], right = r.saddles[i + 1];
        const float footR = std::min(left.y, right.y) - 1.5f;
        // The share sets how wide the face is at its foot: with 0.75, a peak at x = 10 and a
        // saddle at 14, the third corner stands at x = 11.
        shade.polygons.push_back({p, right, {p.x + (right.x - p.x) * (1.0f - shadeShare), footR}});
        // A small share leaves a narrow strip along the left edge: with 0.25, a peak at x = 10 and
        // a saddle at 6, the foot is at x = 7.
        lit.polygons.push_back({left, p, {p.x - (p.x - left.x) * (1.0f - litShare), footR}});
    }
}

// Snow on every peak above `line`: the top of the peak down to that height,
// with a ragged lower edge.
void caps(const Range& r, float line, SceneryPiece& snow) {
    for (size_t i = 0; i < r.peaks.size(); ++i) {
        const Vec2 p = r.peaks[i], left = r.saddles[i], right = r.saddles[i + 1];
        // Peaks that barely pass the line stay bare: with the line at 6.2, one of 6.5 gets no
        // snow.
        if (p.y <= line + 0.4f) continue;
        const float depth = (p.y - line);
        auto on = [&](Vec2 s, float d) {  // the point of the face from p to s, d below the peak
            // t is how far towards the saddle the face has dropped by d: a peak of 7.7, a saddle
            // at 4.7 and d = 1.5 give t = 0.5, halfway across. The clamp holds x at the saddle if
            // d is deeper than the face, and the floor avoids dividing by zero on a flat one.
            const float t = std::clamp(d / std::max(p.y - s.y, 1e-3f), 0.0f, 1.0f);
            return Vec2{p.x + (s.x - p.x) * t, p.y - d};
        };
        const Vec2 a = on(left, depth), b = on(right, depth * 0.8f);
        // Left end, peak and right end, then back along the underside, where the points lie in
        // turn above and below the straight edge to make it ragged.
        snow.polygons.push_back({a,
                                 p,
                                 b,
                                 {b.x - (b.x - p.x) * 0.3f, b.y + depth * 0.25f},
                                 {p.x + (b.x - p.x) * 0.25f, b.y - depth * 0.05f},
                                 {p.x - (p.x - a.x) * 0.2f, a.y + depth * 0.3f},
                                 {a.x + (p.x - a.x) * 0.35f, a.y - depth * 0.1f}});
    }
}

// h is the full height, as the top crown is centred at 0.68 h with radius 0.32 h. Each piece has
// one colour, so trunks, crowns and lights are gathered separately; painting the crowns after the
// trunks hides the trunks' square tops.
void roundTree(SceneryPiece& trunks, SceneryPiece& crowns, SceneryPiece& light, Vec2 foot, float h) {
    // Starting 0.3 m below the foot keeps sloping ground from leaving a gap under one side.
    trunks.polygons.push_back(boxPoints(foot.x - h * 0.06f, foot.y - 0.3f, foot.x + h * 0.06f, foot.y + h * 0.55f));
    crowns.polygons.push_back(circlePoints({foot.x, foot.y + h * 0.68f}, h * 0.32f, 14));
    crowns.polygons.push_back(circlePoints({foot.x - h * 0.16f, foot.y + h * 0.5f}, h * 0.21f, 12));
    crowns.polygons.push_back(circlePoints({foot.x + h * 0.17f, foot.y + h * 0.52f}, h * 0.22f, 12));
    light.polygons.push_back(circlePoints({foot.x - h * 0.1f, foot.y + h * 0.78f}, h * 0.13f, 10));
}

// Traced from the tip down the right side and up the left. The three tiers have half widths of
// 0.17, 0.26 and 0.34 of the height. snowOnPine() repeats these fractions, so a tier changed here
// has to be changed there too.
std::vector<Vec2> pinePoints(Vec2 foot, float h) {
    const float x = foot.x, y = foot.y;
    return {{x, y + h},
            {x + h * 0.17f, y + h * 0.7f},
            {x + h * 0.09f, y + h * 0.7f},
            {x + h * 0.26f, y + h * 0.42f},
            {x + h * 0.12f, y + h * 0.42f},
            {x + h * 0.34f, y + h * 0.14f},
            {x + h * 0.05f, y + h * 0.14f},
            {x + h * 0.05f, y - 0.3f},
            {x - h * 0.05f, y - 0.3f},
            {x - h * 0.05f, y + h * 0.14f},
            {x - h * 0.34f, y + h * 0.14f},
            {x - h * 0.12f, y + h * 0.42f},
            {x - h * 0.26f, y + h * 0.42f},
            {x - h * 0.09f, y + h * 0.7f},
            {x - h * 0.17f, y + h * 0.7f}};
}

// Snow lying on a pine's tip and on each of its tiers.
void snowOnPine(SceneryPiece& snow, Vec2 foot, float h) {
    const float x = foot.x, y = foot.y;
    snow.polygons.push_back(
        {{x, y + h}, {x + h * 0.11f, y + h * 0.8f}, {x, y + h * 0.84f}, {x - h * 0.11f, y + h * 0.8f}});
    // The heights of the two lower tiers in pinePoints(), with w the half width of the tier at
    // each. Drawing the upper edge in by 0.06 h keeps the snow within the sloping outline of the
    // tree.
    for (float t : {0.42f, 0.14f}) {
        const float w = t > 0.3f ? 0.26f : 0.34f;
        snow.polygons.push_back({{x - h * w, y + h * t},
                                 {x + h * w, y + h * t},
                                 {x + h * (w - 0.06f), y + h * (t + 0.05f)},
                                 {x - h * (w - 0.06f), y + h * (t + 0.05f)}});
    }
}

std::vector<Vec2> cactusPoints(Vec2 foot, float h, bool flip) {
    const float x = foot.x, y = foot.y, w = h * 0.09f, arm = h * 0.07f;
    // The stem with an arm to each side, traced round from the foot.
    std::vector<Vec2> p{{x - w, y - 0.3f},
                        {x + w, y - 0.3f},
                        {x + w, y + h * 0.38f},
                        {x + w + h * 0.16f, y + h * 0.38f},
                        {x + w + h * 0.16f, y + h * 0.68f},
                        {x + w + h * 0.16f - arm * 2.0f, y + h * 0.72f},
                        {x + w + h * 0.16f - arm * 2.0f, y + h * 0.38f + arm * 2.0f},
                        {x + w, y + h * 0.38f + arm * 2.0f},
                        {x + w, y + h * 0.94f},
                        {x, y + h},
                        {x - w, y + h * 0.94f},
                        {x - w, y + h * 0.55f + arm * 2.0f},
                        {x - w - h * 0.13f + arm * 2.0f, y + h * 0.55f + arm * 2.0f},
                        {x - w - h * 0.13f + arm * 2.0f, y + h * 0.8f},
                        {x - w - h * 0.13f, y + h * 0.77f},
                        {x - w - h * 0.13f, y + h * 0.55f},
                        {x - w, y + h * 0.55f}};
    // Mirrors about the foot's own x, so the plant stays where it stands: a point 0.5 m to the
    // right goes 0.5 m to the left.
    if (flip)
        for (Vec2& q : p) q.x = 2.0f * x - q.x;
    return p;
}

// Positive angles turn counter-clockwise, as y points up here: a point 1 m right of the centre
// ends 1 m above it after a quarter turn.
std::vector<Vec2> turned(std::vector<Vec2> pts, Vec2 about, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    for (Vec2& p : pts) {
        const Vec2 d = p - about;
        p = {about.x + d.x * c - d.y * s, about.y + d.x * s + d.y * c};
    }
    return pts;
}

// --- the tiles

// Light on the left-hand slopes of a skyline and shade on the right-hand
// ones, deepest where the slope is steepest: soft relief for a rounded range.
void slopeShading(const Curve& top, float width, float lit, float shade, SceneryPiece& light, SceneryPiece& dark) {
    // Rise per metre, measured over 0.4 m. At the tile's ends this reads 0.2 m past them, so the
    // skyline has to carry on there.
    auto slope = [top](float x) { return (top(x + 0.2f) - top(x - 0.2f)) / 0.4f; };
    // Only falling ground gets shade: a slope of -0.5 with a shade of 1.6 makes it 0.8 m deep,
    // while rising ground clamps to no thickness at all.
    dark.bands.push_back({top,
                          [top, slope, shade](float x) { return top(x) - std::clamp(-slope(x) * shade, 0.0f, 2.5f); },
                          0.0f, width});
    light.bands.push_back(
        {top, [top, slope, lit](float x) { return top(x) - std::clamp(slope(x) * lit, 0.0f, 1.0f); }, 0.0f, width});
}

SceneryTile farRange(int v) {
    SceneryDice dice(seedOf(kFarRangeName, v));
    const float w = tileWidth(SceneryKind::FarRange);
    std::vector<float> bumps;
    for (int n = 1; n <= 7; ++n) bumps.push_back(dice.in(-0.3f, n < 3 ? 1.0f : 0.9f));
    const Curve top = tileRidge(w, 1.6f, bumps, dice.in(-0.8f, 0.8f));
    // Plain greys, as the stage's tint brings the hue; the three values keep light, face and shade
    // apart once tinted.
    SceneryPiece face{{0.9f, 0.9f, 0.9f, 1}, {body(top, w, SceneryKind::FarRange)}, {}};
    SceneryPiece lit{{1, 1, 1, 1}, {}, {}}, shade{{0.8f, 0.8f, 0.8f, 1}, {}, {}};
    slopeShading(top, w, 0.8f, 1.6f, lit, shade);
    return {w, {face, lit, shade}};
}

SceneryTile nearHills(int v) {
    SceneryDice dice(seedOf(kNearHillsName, v));
    const float w = tileWidth(SceneryKind::NearHills);
    const Curve back =
        tileRidge(w, 2.2f, {dice.in(0.8f, 1.8f), dice.in(-0.4f, 0.8f), dice.in(0.0f, 0.9f)}, dice.in(-0.6f, 0.6f));
    const Curve front =
        tileRidge(w, 0.9f, {dice.in(0.4f, 1.2f), dice.in(0.2f, 1.0f), dice.in(-0.3f, 0.6f)}, dice.in(-0.5f, 0.5f));
    // The far hill ends just under the front skyline, so the front hill has to follow it to cover
    // that edge, and the rim comes last to lie on top.
    return {w,
            {{{0.96f, 0.96f, 0.96f, 1}, {over(back, front, w)}, {}},
             {{0.88f, 0.88f, 0.88f, 1}, {body(front, w, SceneryKind::NearHills)}, {}},
             {{1, 1, 1, 1}, {rim(front, 0.16f, 0.0f, w)}, {}}}};
}

// Green hills with round trees; `farm` puts a barn and a windmill on them.
SceneryTile greenHills(std::string_view name, int v, bool farm) {
    SceneryDice dice(seedOf(name, v));
    const float w = tileWidth(SceneryKind::StageScene);
    const Curve back =
        tileRidge(w, 2.4f, {dice.in(0.6f, 1.6f), dice.in(0.2f, 1.0f), 0.0f, dice.in(0.0f, 0.7f)}, dice.in(-0.6f, 0.6f));
    const Curve front =
        tileRidge(w, 0.6f, {dice.in(0.8f, 1.6f), dice.in(-0.6f, 0.4f), dice.in(0.3f, 1.0f)}, dice.in(-0.5f, 0.5f));
    SceneryPiece backHill{hex(0x9AD47A), {over(back, front, w)}, {}};
    SceneryPiece backTrees{hex(0x72B65C), {}, {}};
    SceneryPiece frontHill{hex(0x5DBB4A), {body(front, w, SceneryKind::StageScene)}, {}};
    SceneryPiece frontRim{hex(0x8EDB62), {rim(front, 0.14f, 0.0f, w)}, {}};
    SceneryPiece trunks{hex(0x6E4B2C), {}, {}}, crowns{hex(0x2E8B3C), {}, {}}, light{hex(0x4DAA4A), {}, {}};
    for (float x = dice.in(1.0f, 4.0f); x < w - 1.0f; x += dice.in(2.5f, 6.0f)) {
        const float h = dice.in(0.7f, 1.1f);
        // Sunk into the ridge, so that the crowns stand on it rather than float.
        const float foot = std::min({back(x - h * 0.4f), back(x), back(x + h * 0.4f)});
        // The centre is 0.2 h above the foot and the radius 0.42 h, so the lowest 0.22 h overlaps
        // the ridge.
        backTrees.polygons.push_back(circlePoints({x, foot + h * 0.2f}, h * 0.42f, 12));
    }
    SceneryPiece barnWall{hex(0xC9453A), {}, {}}, barnRoof{hex(0x7B2E2B), {}, {}}, mill{hex(0xEDE7DA), {}, {}},
        blades{hex(0xC9C1B2), {}, {}};
    // An empty stretch by default: no x is both above and below -1, so hills without a barn lose
    // no tree.
    float skipFrom = -1.0f, skipTo = -1.0f;
    if (farm) {
        // A barn on the lower slope and a windmill on a crest further on.
        const float bx = dice.in(6.0f, 12.0f), by = std::min(front(bx - 0.9f), front(bx + 0.9f));
        // by is the lower of the ground heights under the two side walls, so neither corner hangs
        // in the air on a slope.
        barnWall.polygons.push_back(boxPoints(bx - 0.9f, by - 0.3f, bx + 0.9f, by + 0.75f));
        barnWall.polygons.push_back({{bx - 0.98f, by + 0.75f}, {bx + 0.98f, by + 0.75f}, {bx, by + 1.3f}});
        barnRoof.polygons.push_back(
            {{bx - 1.08f, by + 0.72f}, {bx, by + 1.38f}, {bx, by + 1.22f}, {bx - 0.98f, by + 0.62f}});
        barnRoof.polygons.push_back(
            {{bx + 1.08f, by + 0.72f}, {bx + 0.98f, by + 0.62f}, {bx, by + 1.22f}, {bx, by + 1.38f}});
        // The door shares the roof's piece and colour, and shows because that piece is painted
        // after the walls.
        barnRoof.polygons.push_back(boxPoints(bx - 0.26f, by - 0.3f, bx + 0.26f, by + 0.56f));
        // The barn's roof ends by x = 13.1 and the blades reach 1.9 m from the hub, so at 20 to 29
        // the mill clears the barn and stays inside the 36 m tile.
        const float mx = dice.in(20.0f, 29.0f), my = front(mx);
        mill.polygons.push_back(
            {{mx - 0.45f, my - 0.3f}, {mx + 0.45f, my - 0.3f}, {mx + 0.2f, my + 3.0f}, {mx - 0.2f, my + 3.0f}});
        mill.polygons.push_back({{mx - 0.3f, my + 2.9f}, {mx + 0.3f, my + 2.9f}, {mx, my + 3.35f}});
        const Vec2 hub{mx, my + 2.9f};
        // Four blades a quarter turn apart look the same after a quarter turn, so a wider range
        // would add no new positions.
        const float turn = dice.in(0.0f, kPi * 0.5f);
        for (int i = 0; i < 4; ++i)
            blades.polygons.push_back(turned(boxPoints(mx - 0.09f, hub.y + 0.15f, mx + 0.09f, hub.y + 1.9f), hub,
                                             turn + static_cast<float>(i) * kPi * 0.5f));
        // The widest crown reaches 0.39 of 2.1 m, about 0.8 m, so a tree 2 m away stays clear of a
        // roof that reaches 1.08 m from the barn's centre.
        skipFrom = bx - 2.0f;
        skipTo = bx + 2.0f;
    }
    for (float x = dice.in(0.8f, 3.0f); x < w - 0.8f; x += dice.in(farm ? 4.0f : 2.2f, farm ? 8.0f : 5.5f)) {
        if (x > skipFrom && x < skipTo) continue;
        roundTree(trunks, crowns, light, {x, front(x) - 0.05f}, dice.in(1.3f, 2.1f));
    }
    // The back trees come before the front hill, which hides them where it rises, and the near
    // trees come last, in front of the mill and the barn.
    return {w, {backHill, backTrees, frontHill, frontRim, mill, blades, barnWall, barnRoof, trunks, crowns, light}};
}

SceneryTile dunes(int v) {
    SceneryDice dice(seedOf("bg_dunes", v));
    const float w = tileWidth(SceneryKind::StageScene);
    const Curve back =
        tileRidge(w, 2.2f, {dice.in(0.6f, 1.4f), dice.in(0.3f, 1.0f), dice.in(0.0f, 0.6f)}, dice.in(-0.8f, 0.8f));
    // Sharp dunes: a long smooth windward side up from the left, a straight
    // slip face down to the right.
    const float base = 0.5f;
    // The climb runs from `from` to `crest` and the slip face from there to `to`; the height is
    // counted from the base, not from zero. Dunes are stored left to right without overlap, so the
    // first match in the curve below is the only one.
    struct Dune {
        float from, crest, to, height;
    };
    std::vector<Dune> list;
    for (float x = dice.in(1.0f, 3.0f); x < w - 8.0f;) {
        const float up = dice.in(4.0f, 7.0f), down = dice.in(1.8f, 2.8f), h = dice.in(1.2f, 2.6f);
        // A dune that does not fit ends the row, which keeps the last metre at the base height for
        // the next tile. From x = 26, 7 m up and 2.8 m down would end at 35.8, past the limit of
        // 35.
        if (x + up + down > w - 1.0f) break;
        list.push_back({x, x + up, x + up + down, h});
        x += up + down + dice.in(0.5f, 3.0f);
    }
    const Curve front = [list, base](float x) {
        for (const Dune& d : list) {
            if (x < d.from || x > d.to) continue;
            if (x <= d.crest) {
                // An S-curve, level at the foot and at the crest. For a dune from 2 to a crest at
                // 8 with height 2, x = 5 gives t = 0.5 and a height of 0.5 + 2 * 0.5 = 1.5.
                const float t = (x - d.from) / (d.crest - d.from);
                return base + d.height * t * t * (3.0f - 2.0f * t);
            }
            // This gives the full height at the crest and the base at the far foot, so it joins
            // the climb and the flat ground without a jump.
            return base + d.height * (d.to - x) / (d.to - d.crest);
        }
        return base;
    };
    SceneryPiece backDune{hex(0xF8D395), {over(back, front, w)}, {}};
    SceneryPiece frontDune{hex(0xF1B563), {body(front, w, SceneryKind::StageScene)}, {}};
    SceneryPiece slip{hex(0xD9924C), {}, {}};
    SceneryPiece crestLight{hex(0xFFE2A6), {}, {}};
    for (const Dune& d : list) {
        const Vec2 top{d.crest, base + d.height};
        // The third corner goes 0.8 m under the base and back towards the crest, so the shade has
        // width inside the dune and is more than a line along its face.
        slip.polygons.push_back({top, {d.to, base}, {d.crest + (d.to - d.crest) * 0.3f, base - 0.8f}});
        // The light starts 35% of the way up the climb: from 2 to a crest at 8 it runs from 4.1 to
        // 8.
        crestLight.bands.push_back(rim(front, 0.12f, d.from + (d.crest - d.from) * 0.35f, d.crest));
    }
    SceneryPiece cacti{hex(0x3F8F4A), {}, {}};
    for (float x = dice.in(2.0f, 6.0f); x < w - 2.0f; x += dice.in(7.0f, 14.0f))
        cacti.polygons.push_back(cactusPoints({x, front(x) - 0.05f}, dice.in(1.2f, 1.9f), dice.next() < 0.5f));
    return {w, {backDune, frontDune, slip, crestLight, cacti}};
}

// Crags lit by a low sun, a dark pine forest at their foot; `camp` pitches
// the base camp's tents in front.
SceneryTile crags(std::string_view name, int v, bool camp) {
    // The name feeds the seed, so the base camp rolls its own range and is not the plain mountains
    // with tents added.
    SceneryDice dice(seedOf(name, v));
    const float w = tileWidth(SceneryKind::StageScene);
    const Range r = mountainRange(w, 2.0f, 4, 4.6f, 8.2f, 2.4f, 4.2f, dice);
    SceneryPiece rock{hex(0x5E5262), {}, {}};
    SceneryPiece lit{hex(0xD8957C), {}, {}}, shade{hex(0x433848), {}, {}}, snow{hex(0xF6E8E2), {}, {}};
    faces(r, lit, shade, 0.25f, 0.75f);
    // Peaks are drawn between 4.6 and 8.2, so a line of 6.2 leaves the low ones without snow.
    caps(r, 6.2f, snow);
    const Curve forest = tileRidge(w, 0.5f, {dice.in(0.3f, 0.8f), dice.in(0.0f, 0.5f)}, dice.in(-0.3f, 0.3f));
    // The rock can be cut only now, since its lower edge follows the forest's skyline. The return
    // statement sets the painting order, not the moment a piece is filled.
    rock.bands.push_back(over(r.skyline, forest, w));
    SceneryPiece trees{hex(0x2A2632), {body(forest, w, SceneryKind::StageScene)}, {}};
    for (float x = dice.in(0.3f, 1.0f); x < w - 0.3f; x += dice.in(0.6f, 1.4f))
        trees.polygons.push_back(pinePoints({x, forest(x) - 0.1f}, dice.in(1.0f, 2.0f)));
    SceneryPiece orange{hex(0xF2A23A), {}, {}}, blue{hex(0x3FA0E0), {}, {}}, dark{hex(0x2A1C30), {}, {}},
        flag{hex(0xE94B3C), {}, {}};
    if (camp) {
        // Declared outside the loop because the flagpole is placed from where x ends: tents at 8,
        // 10.6 and 13.2, then the pole at 15.8 + 0.8 = 16.6. The two widest tents take 1.05 + 0.93
        // m of the 2.6 m step, so they do not touch.
        float x = 8.0f;
        for (int i = 0; i < 3; ++i, x += 2.6f) {
            const float s = 1.05f - 0.12f * static_cast<float>(i), y = forest(x) - 0.1f;
            (i == 1 ? blue : orange).polygons.push_back({{x - s, y}, {x + s, y}, {x, y + s * 1.15f}});
            dark.polygons.push_back({{x - s * 0.25f, y}, {x + s * 0.25f, y}, {x, y + s * 0.6f}});
        }
        const float px = x + 0.8f, py = forest(px);
        // Short enough to stand against the range, not out in the sky.
        dark.polygons.push_back(boxPoints(px - 0.05f, py - 0.2f, px + 0.05f, py + 1.9f));
        flag.polygons.push_back({{px + 0.05f, py + 1.9f}, {px + 0.9f, py + 1.68f}, {px + 0.05f, py + 1.45f}});
    }
    // Without a camp the last four pieces are empty. The dark openings have to follow the tents
    // they are painted on.
    return {w, {rock, lit, shade, snow, trees, orange, blue, dark, flag}};
}

SceneryTile mesas(int v) {
    SceneryDice dice(seedOf("bg_rocks", v));
    const float w = tileWidth(SceneryKind::StageScene);
    // Flat-topped buttes with steep sides, and the tops' lit rims.
    const float edge = 0.8f;
    // The first and last 1.5 m stay level at one height, so no butte touches the seam between
    // tiles.
    std::vector<Vec2> pts{{0.0f, edge}, {1.5f, edge}};
    struct Top {
        float x0, x1, y;
    };
    std::vector<Top> tops;
    for (float x = dice.in(1.5f, 4.0f); x < w - 7.0f;) {
        // h is the height of the flat top from zero, while the bends in the sides lie at the edge
        // height plus about half of h. They stay under the top only if h is well above the edge:
        // for h = 3 the left bend is at 0.8 + 1.65 = 2.45.
        const float h = dice.in(3.0f, 6.5f), top = dice.in(2.5f, 6.0f), side = dice.in(0.5f, 1.1f);
        if (x + 2.0f * side + top > w - 1.5f) break;
        pts.push_back({x, edge});
        pts.push_back({x + side * 0.3f, edge + h * 0.55f});
        pts.push_back({x + side, h});
        pts.push_back({x + side + top, h});
        pts.push_back({x + 2.0f * side + top - side * 0.3f, edge + h * 0.5f});
        pts.push_back({x + 2.0f * side + top, edge});
        tops.push_back({x + side, x + side + top, h});
        x += 2.0f * side + top + dice.in(0.8f, 4.0f);
    }
    pts.push_back({w - 1.5f, edge});
    pts.push_back({w, edge});
    const Curve sky = through(pts);
    SceneryPiece stone{hex(0xB8573C), {}, {}};
    SceneryPiece strata{hex(0x9E4731), {}, {}};
    // The stripes go on past the tallest possible top, 6.5. The min cuts a stripe at the rock's
    // outline: a skyline of 3.1 over y = 3 leaves 0.1 m of the 0.16. Where the skyline is below y,
    // the top falls under the bottom, and such a stretch has to count as empty when painted.
    for (float y = edge + 1.1f; y < 7.0f; y += dice.in(0.8f, 1.3f))
        strata.bands.push_back({[sky, y](float x) { return std::min(sky(x), y + 0.16f); }, level(y), 0.0f, w});
    SceneryPiece shade{hex(0x873826), {}, {}}, light{hex(0xEE946A), {}, {}};
    for (const Top& t : tops) {
        shade.polygons.push_back({{t.x1, t.y}, {t.x1 + 1.1f, edge}, {t.x1 - 0.3f, edge}});
        light.bands.push_back(rim(sky, 0.16f, t.x0, t.x1));
    }
    const Curve scree = tileRidge(w, 0.2f, {dice.in(0.2f, 0.6f), dice.in(0.0f, 0.4f)}, dice.in(-0.2f, 0.2f));
    stone.bands.push_back(over(sky, scree, w));
    SceneryPiece rubble{hex(0x7A3324), {body(scree, w, SceneryKind::StageScene)}, {}};
    for (float x = dice.in(1.0f, 3.0f); x < w - 1.0f; x += dice.in(3.0f, 7.0f)) {
        const float s = dice.in(0.35f, 0.8f), y = scree(x) - 0.1f;
        // The stones share the scree's piece and colour, so they merge with it and show only as
        // bumps on its outline.
        rubble.polygons.push_back({{x - s, y},
                                   {x - s * 0.8f, y + s * 0.6f},
                                   {x - s * 0.1f, y + s},
                                   {x + s * 0.7f, y + s * 0.7f},
                                   {x + s, y}});
    }
    return {w, {stone, strata, shade, light, rubble}};
}

SceneryTile snowPeaks(int v) {
    SceneryDice dice(seedOf("bg_snow", v));
    const float w = tileWidth(SceneryKind::StageScene);
    const Range r = mountainRange(w, 2.0f, 4, 4.8f, 8.4f, 2.4f, 4.0f, dice);
    SceneryPiece snow{hex(0xF2F7FF), {}, {}};
    SceneryPiece lit{hex(0xFFFFFF), {}, {}}, shade{hex(0xB9CCEB), {}, {}};
    faces(r, lit, shade, 0.3f, 0.75f);
    SceneryPiece rocks{hex(0x7F93B8), {}, {}};
    for (size_t i = 0; i < r.peaks.size(); ++i) {
        // Bare rock where the shaded face steepens, below the peak.
        const Vec2 p = r.peaks[i], s = r.saddles[i + 1];
        // A point 22% of the way from the peak to the right saddle: a peak at (10, 8) and a saddle
        // at (14, 3) put it at (10.88, 6.9).
        const Vec2 a{p.x + (s.x - p.x) * 0.22f, p.y + (s.y - p.y) * 0.22f};
        rocks.polygons.push_back({a, {a.x + 0.5f, a.y - 0.55f}, {a.x + 0.1f, a.y - 1.4f}, {a.x - 0.25f, a.y - 0.6f}});
    }
    const Curve drift = tileRidge(w, 0.6f, {dice.in(0.4f, 1.0f), dice.in(0.0f, 0.6f)}, dice.in(-0.3f, 0.3f));
    snow.bands.push_back(over(r.skyline, drift, w));
    SceneryPiece drifts{hex(0xE4EEFB), {body(drift, w, SceneryKind::StageScene)}, {}};
    SceneryPiece pines{hex(0x2F6E5A), {}, {}}, onPines{hex(0xFFFFFF), {}, {}};
    for (float x = dice.in(0.8f, 3.0f); x < w - 0.8f; x += dice.in(1.2f, 4.5f)) {
        // Height and foot are worked out once and used for both calls, so the snow lands on the
        // tiers of its own pine.
        const float h = dice.in(1.3f, 2.3f);
        const Vec2 foot{x, drift(x) - 0.1f};
        pines.polygons.push_back(pinePoints(foot, h));
        snowOnPine(onPines, foot, h);
    }
    return {w, {snow, lit, shade, rocks, drifts, pines, onPines}};
}

// A ringed planet high in a sky tile, the far half of its ring behind it.
void addPlanet(SceneryTile& tile, SceneryDice& dice) {
    const float w = tile.width;
    // The ring reaches 2.2 r, at most about 3.5 m, so staying 8 m from both ends keeps the planet
    // off the seam between tiles.
    const Vec2 c{dice.in(8.0f, w - 8.0f), dice.in(12.0f, 17.0f)};
    const float r = dice.in(1.1f, 1.6f), tilt = dice.in(-0.35f, -0.1f);
    // One half of the ring as a closed outline, out along the outer ellipse and back along the
    // inner one. From pi to 2 pi the sine is negative, so the front half is the lower one, its
    // outer edge 0.55 r below the centre at the middle.
    auto halfRing = [&](bool front) {
        std::vector<Vec2> p;
        const float a0 = front ? kPi : 0.0f;
        for (int i = 0; i <= 16; ++i) {
            const float a = a0 + kPi * static_cast<float>(i) / 16.0f;
            p.push_back({c.x + r * 2.2f * std::cos(a), c.y + r * 0.55f * std::sin(a)});
        }
        for (int i = 16; i >= 0; --i) {
            const float a = a0 + kPi * static_cast<float>(i) / 16.0f;
            p.push_back({c.x + r * 1.7f * std::cos(a), c.y + r * 0.36f * std::sin(a)});
        }
        return turned(std::move(p), c, tilt);
    };
    // The shaded right side: up the disc's right edge, then back down a flatter arc that passes
    // 0.35 r from the centre. The cosine is zero at both ends, so the arcs meet in a point at top
    // and bottom.
    std::vector<Vec2> crescent;
    for (int i = 0; i <= 14; ++i) {
        const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / 14.0f;
        crescent.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    for (int i = 14; i >= 0; --i) {
        const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / 14.0f;
        crescent.push_back({c.x + r * 0.35f * std::cos(a), c.y + r * std::sin(a)});
    }
    // At 0.22 r below the centre the disc still reaches 0.975 r to each side, so a belt of 0.95 r
    // stays inside it.
    const std::vector<Vec2> belt =
        turned(boxPoints(c.x - r * 0.95f, c.y - r * 0.22f, c.x + r * 0.95f, c.y - r * 0.02f), c, tilt);
    // In this order the disc covers the middle of the far half of the ring, and the near half
    // crosses in front of the disc, its belt and its shade.
    tile.pieces.push_back({hex(0xD9CDB4), {}, {halfRing(false)}});
    tile.pieces.push_back({hex(0xEBB57C), {}, {circlePoints(c, r, 28)}});
    tile.pieces.push_back({hex(0xD38E5C), {}, {belt}});
    tile.pieces.push_back({hex(0xA9593A), {}, {turned(std::move(crescent), c, tilt)}});
    tile.pieces.push_back({hex(0xEFE6D2), {}, {halfRing(true)}});
}

// Stars over a far lunar range along the tile's foot; `planet` adds a planet.
SceneryTile starField(std::string_view name, int v, bool planet) {
    SceneryDice dice(seedOf(name, v));
    const float w = tileWidth(SceneryKind::Sky), h = tileHeight(SceneryKind::Sky);
    std::vector<float> bumps;
    for (int n = 1; n <= 6; ++n) bumps.push_back(dice.in(-0.2f, n < 3 ? 1.4f : 0.8f));
    const Curve range = tileRidge(w, 2.2f, bumps, dice.in(-1.0f, 1.0f));
    SceneryPiece dim{hex(0x7D8CC8), {}, {}}, white{hex(0xF4F6FF), {}, {}}, warm{hex(0xFFE4A8), {}, {}};
    const int n = planet ? 44 : 56;
    for (int i = 0; i < n; ++i) {
        const float x = dice.in(0.2f, w - 0.2f);
        // The lowest a star can be is half a metre above the lunar skyline at its own x, so x has
        // to be drawn first.
        const Vec2 c{x, dice.in(range(x) + 0.5f, h)};
        // One roll settles colour, size and rays: under 0.62 dim and small, under 0.9 white,
        // otherwise warm. A roll of 0.98 is a warm star with rays, which white and dim ones cannot
        // have.
        const float roll = dice.next();
        SceneryPiece& to = roll < 0.62f ? dim : (roll < 0.9f ? white : warm);
        const float r = roll < 0.62f ? dice.in(0.035f, 0.06f) : dice.in(0.05f, 0.1f);
        to.polygons.push_back({{c.x - r, c.y}, {c.x, c.y - r * 1.15f}, {c.x + r, c.y}, {c.x, c.y + r * 1.15f}});
        if (roll > 0.97f) {
            // A bright one, with thin rays.
            to.polygons.push_back(
                {{c.x - r * 3.2f, c.y}, {c.x, c.y - r * 0.3f}, {c.x + r * 3.2f, c.y}, {c.x, c.y + r * 0.3f}});
            to.polygons.push_back(
                {{c.x - r * 0.3f, c.y}, {c.x, c.y - r * 3.2f}, {c.x + r * 0.3f, c.y}, {c.x, c.y + r * 3.2f}});
        }
    }
    SceneryTile tile{w, {dim, white, warm}};
    // Added after the stars, so the planet hides those behind it, and before the ground.
    if (planet) addPlanet(tile, dice);
    SceneryPiece ground{hex(0x8A90A6), {body(range, w, SceneryKind::Sky)}, {}};
    SceneryPiece lit{hex(0xC3C8D8), {}, {}}, shade{hex(0x676C82), {}, {}};
    slopeShading(range, w, 0.5f, 1.2f, lit, shade);
    tile.pieces.insert(tile.pieces.end(), {ground, lit, shade});
    return tile;
}

// A small town along the road: houses with pitched roofs, blocks of flats
// with their windows lit, a church spire and a water tower, on a strip of
// verge that joins the next tile.
SceneryTile town(std::string_view name, int v) {
    SceneryDice dice(seedOf(name, v));
    const float w = tileWidth(SceneryKind::Skyline), edge = 0.6f;
    SceneryPiece verge{hex(0x8FB7A2), {body(level(edge), w, SceneryKind::Skyline)}, {}};
    SceneryPiece walls{hex(0x9AAFC4), {}, {}}, tall{hex(0x7D93AD), {}, {}}, roofs{hex(0xB0675A), {}, {}},
        windows{hex(0xF3EBC8), {}, {}}, dark{hex(0x5F7189), {}, {}};
    // Where the spire and the water tower go: one of each in a tile.
    const float spireAt = dice.in(4.0f, w * 0.45f), towerAt = dice.in(w * 0.55f, w - 4.0f);
    for (float x = dice.in(0.8f, 2.0f); x < w - 2.5f;) {
        // The spire's place is at most 19.8 and the tower's at least 24.2, so the two stretches of
        // 1.2 m to each side do not overlap and the order of these tests does not matter.
        if (std::fabs(x - spireAt) < 1.2f) {
            walls.polygons.push_back(boxPoints(x - 0.55f, edge - 0.3f, x + 0.55f, edge + 3.4f));
            roofs.polygons.push_back({{x - 0.65f, edge + 3.4f}, {x + 0.65f, edge + 3.4f}, {x, edge + 6.2f}});
            windows.polygons.push_back(boxPoints(x - 0.18f, edge + 2.3f, x + 0.18f, edge + 2.9f));
            x += 1.8f;
            continue;
        }
        if (std::fabs(x - towerAt) < 1.2f) {
            dark.polygons.push_back(boxPoints(x - 0.1f, edge - 0.3f, x + 0.1f, edge + 3.6f));
            dark.polygons.push_back(
                {{x - 0.7f, edge + 3.5f}, {x + 0.7f, edge + 3.5f}, {x + 0.55f, edge + 4.6f}, {x - 0.55f, edge + 4.6f}});
            dark.polygons.push_back({{x - 0.6f, edge + 4.6f}, {x + 0.6f, edge + 4.6f}, {x, edge + 5.0f}});
            x += 1.8f;
            continue;
        }
        // From here x is the building's left wall, unlike the spire and the tower, which are
        // centred on x.
        const float bw = dice.in(1.0f, 2.6f);
        if (dice.next() < 0.65f) {
            // Flats: taller, flat-topped, rows of windows.
            const float h = dice.in(3.2f, 6.4f);
            tall.polygons.push_back(boxPoints(x, edge - 0.3f, x + bw, edge + h));
            // The limits keep windows inside the wall: one 0.32 m high starts more than 0.5 m
            // below the roof line, and one 0.22 m wide more than 0.3 m from the right side. Those
            // the dice leave out stay plain wall.
            for (float wy = edge + 0.7f; wy < edge + h - 0.5f; wy += 0.75f)
                for (float wx = x + 0.3f; wx < x + bw - 0.3f; wx += 0.55f)
                    if (dice.next() < 0.7f) windows.polygons.push_back(boxPoints(wx, wy, wx + 0.22f, wy + 0.32f));
        } else {
            // A house: walls, a pitched roof and a window or two.
            const float h = dice.in(1.2f, 2.0f);
            walls.polygons.push_back(boxPoints(x, edge - 0.3f, x + bw, edge + h));
            // The roof's height follows the width, so wide houses do not look flat: 2 m of wall
            // gets a roof 0.9 m high.
            roofs.polygons.push_back(
                {{x - 0.15f, edge + h}, {x + bw + 0.15f, edge + h}, {x + bw * 0.5f, edge + h + bw * 0.45f}});
            for (float wx = x + 0.3f; wx < x + bw - 0.4f; wx += 0.7f)
                windows.polygons.push_back(boxPoints(wx, edge + h * 0.45f, wx + 0.26f, edge + h * 0.45f + 0.3f));
        }
        x += bw + dice.in(0.1f, 0.6f);
    }
    // One windows piece serves the spire, the flats and the houses, so it has to come after all
    // their walls.
    return {w, {verge, walls, tall, roofs, dark, windows}};
}

// Woods on a far ridge: a line of round crowns, darker below, on a ridge that
// joins the next tile.
SceneryTile woods(std::string_view name, int v) {
    SceneryDice dice(seedOf(name, v));
    const float w = tileWidth(SceneryKind::Skyline);
    const Curve ridge =
        tileRidge(w, 1.2f, {dice.in(0.4f, 1.4f), dice.in(-0.3f, 0.8f), dice.in(0.0f, 0.8f)}, dice.in(-0.5f, 0.5f));
    SceneryPiece hill{hex(0x7DBF6A), {body(ridge, w, SceneryKind::Skyline)}, {}};
    SceneryPiece crowns{hex(0x4E9A52), {}, {}}, lit{hex(0x69B15E), {}, {}};
    // Copses with clearings between them; a copse's crowns overlap.
    for (float x = dice.in(0.5f, 3.0f); x < w - 1.0f;) {
        // Stopping a metre short of the tile's end leaves room for the largest crown, 0.8 m in
        // radius, so none crosses the right seam.
        const float end = std::min(w - 1.0f, x + dice.in(4.0f, 11.0f));
        // This advances the outer loop's x, so the clearing below starts where the copse ended.
        // Steps are at most 0.9 and radii at least 0.45, so crowns on level ground at least touch.
        for (; x < end; x += dice.in(0.5f, 0.9f)) {
            const float r = dice.in(0.45f, 0.8f);
            const float foot = std::min({ridge(x - r), ridge(x), ridge(x + r)});
            crowns.polygons.push_back(circlePoints({x, foot + r * 0.7f}, r, 12));
            lit.polygons.push_back(circlePoints({x - r * 0.3f, foot + r * 1.05f}, r * 0.35f, 8));
        }
        x += dice.in(2.0f, 6.0f);
    }
    return {w, {hill, crowns, lit}};
}

}  // namespace

// The distance after which a tile repeats. Some builders use fixed places, such as the windmill at
// up to 29 m and the camp's flag reaching 17.5 m, so a narrower stage tile would need those moved
// as well.
float tileWidth(SceneryKind kind) {
    switch (kind) {
        case SceneryKind::FarRange:
            return 40.0f;
        case SceneryKind::NearHills:
            return 30.0f;
        case SceneryKind::Skyline:
            return 44.0f;
        case SceneryKind::StageScene:
            return 36.0f;
        case SceneryKind::Sky:
            return 40.0f;
    }
    return 36.0f;
}

// The room above height zero, which has to hold the tallest shape of the kind: snow peaks reach
// 8.4 of their 9 m and the town's flats 0.6 + 6.4 = 7. starField() also scatters its stars up to
// this height.
float tileHeight(SceneryKind kind) {
    switch (kind) {
        case SceneryKind::FarRange:
            return 8.0f;
        case SceneryKind::NearHills:
            return 6.0f;
        case SceneryKind::Skyline:
            return 7.0f;
        case SceneryKind::StageScene:
            return 9.0f;
        case SceneryKind::Sky:
            return 40.0f;
    }
    return 9.0f;
}

// Tied to the shares in depthOf(), so the two have to be changed together: over a 30 m climb the
// near hills shift (0.34 - 0.17) * 30 = 5.1 m against the stage scene, within their 7.5.
float depthBelow(SceneryKind kind) {
    // The layers behind drift against the one in front by the difference of
    // their vertical shares times the camera's climb or fall: these reach
    // below the front one's lowest skyline for some 30 m of either.
    switch (kind) {
        case SceneryKind::FarRange:
            return 5.0f;
        case SceneryKind::NearHills:
            return 7.5f;
        case SceneryKind::Skyline:
            return 6.0f;
        case SceneryKind::StageScene:
        case SceneryKind::Sky:
            return 16.0f;
    }
    return 16.0f;
}

// The first pair is the layer's share of the camera's movement, across and up. Outside the sky the
// vertical share is about two thirds of the horizontal one. The row matters to Sky alone.
SceneryDepth depthOf(SceneryKind kind, int row) {
    switch (kind) {
        case SceneryKind::FarRange:
            return {{0.12f, 0.08f}, -0.7f};
        case SceneryKind::NearHills:
            return {{0.25f, 0.17f}, -2.0f};
        case SceneryKind::Skyline:
            return {{0.36f, 0.24f}, -1.4f, 1.0f, 0.15f};
        case SceneryKind::StageScene:
            return {{0.5f, 0.34f}, -3.4f};
        case SceneryKind::Sky: {
            // Each row further off: slower, smaller, higher towards the
            // horizon and paler in the dark.
            static constexpr SceneryDepth kRows[kSkyRows] = {
                {{0.13f, 0.06f}, -6.0f, 1.0f, 0.0f},
                {{0.075f, 0.035f}, -4.7f, 0.8f, 0.3f},
                {{0.04f, 0.02f}, -3.7f, 0.62f, 0.5f},
                {{0.02f, 0.01f}, -2.9f, 0.46f, 0.65f},
            };
            // Out-of-range rows are clamped, so a negative one gives the first row and one past
            // the end the last.
            return kRows[std::clamp(row, 0, kSkyRows - 1)];
        }
    }
    return {{0.5f, 0.5f}, 0.0f};
}

// This order carries over into stageBackdrops() and from there into the game's list of names. A
// name added here also needs a branch in stageScenery(), or its tile comes out empty.
const std::vector<SceneryName>& sceneryNames() {
    static const std::vector<SceneryName> all{
        {"tint_hills_far", SceneryKind::FarRange}, {"tint_hills_near", SceneryKind::NearHills},
        {"bg_hills", SceneryKind::StageScene},     {"bg_meadow", SceneryKind::StageScene},
        {"bg_dunes", SceneryKind::StageScene},     {"bg_mountains", SceneryKind::StageScene},
        {"bg_basecamp", SceneryKind::StageScene},  {"bg_rocks", SceneryKind::StageScene},
        {"bg_snow", SceneryKind::StageScene},      {"moon_stars", SceneryKind::Sky},
        {"moon_planet", SceneryKind::Sky},         {"town_roadside", SceneryKind::Skyline},
        {"woods_hills", SceneryKind::Skyline},
    };
    return all;
}

// Returns null for an unknown name. The pointer leads into the static list, so it stays valid and
// the caller does not own it.
const SceneryName* findScenery(std::string_view name) {
    for (const SceneryName& s : sceneryNames())
        if (s.name == name) return &s;
    return nullptr;
}

SceneryTile stageScenery(std::string_view name, int variant) {
    // The % operator keeps the sign, so adding kVariants and reducing again brings negative
    // numbers into range: with four variants, -1 becomes (-1 + 4) % 4 = 3.
    const int v = ((variant % kVariants) + kVariants) % kVariants;
    if (name == "tint_hills_far") return farRange(v);
    if (name == "tint_hills_near") return nearHills(v);
    if (name == "bg_hills") return greenHills(name, v, false);
    if (name == "bg_meadow") return greenHills(name, v, true);
    if (name == "bg_dunes") return dunes(v);
    if (name == "bg_mountains") return crags(name, v, false);
    if (name == "bg_basecamp") return crags(name, v, true);
    if (name == "bg_rocks") return mesas(v);
    if (name == "bg_snow") return snowPeaks(v);
    if (name == "moon_stars") return starField(name, v, false);
    if (name == "moon_planet") return starField(name, v, true);
    if (name == "town_roadside") return town(name, v);
    if (name == "woods_hills") return woods(name, v);
    // An unknown name gives an empty tile and no error, so a caller that needs to tell the
    // difference should ask findScenery() first.
    return {};
}

const std::vector<NamedArt>& stageBackdrops() {
    // Only names and drawing functions are stored; a tile is built each time its function is
    // called.
    static const std::vector<NamedArt> all = [] {
        std::vector<NamedArt> e;
        for (const SceneryName& s : sceneryNames()) {
            const std::string name(s.name);
            // Stars are tiny: a radius of 0.035 m at 10 pixels a metre is about a third of a
            // pixel, so sky tiles alone ask for a grow.
            const float grow = s.kind == SceneryKind::Sky ? 0.8f : 0.0f;
            e.push_back({name, [name, grow](PixelImage& img) {
                             const SceneryTile tile = stageScenery(name);
                             // The tile's width fills the image: 720 pixels for a 36 m tile make
                             // 20 a metre. Height zero lies on the bottom edge, so the parts of a
                             // tile below zero fall outside the picture.
                             paintScenery(img, tile, {{0.0f, img.h()}, img.w() / tile.width}, {1, 1, 1, 1}, grow);
                         }});
        }
        return e;
    }();
    return all;
}

}  // namespace rl::art
