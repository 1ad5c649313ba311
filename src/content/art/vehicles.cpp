/*
 * Draws vehicles as stacks of filled shapes, laid out in vehicle metres with y up and mapped to
 * pixels by a Pen that `fit` makes for each picture. The body function chosen by look.shape first
 * lays one silhouette of pale rim and ink, then paints its parts over it; later parts cover
 * earlier ones, so the order of calls is the depth order. Wheels and struts have their own
 * functions, so a body can be drawn without them. The side view joins all three, and vehicleViews
 * hands the pictures out as named callbacks.
 */
#include "content/art/vehicles.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "catalogue/vehicles.hpp"
#include "content/art/vehicle_struts.hpp"

namespace rl::art {

using namespace shape;

namespace {

// Beyond the tyre, the wheel picture holds the ink ring and the pale rim.
constexpr float kWheelRim = 0.06f;
// Widths in metres: the ink round the whole vehicle, the pale rim outside it,
// and the fine line between its parts.
constexpr float kInkWidth = 0.045f;
constexpr float kHaloWidth = 0.04f;
constexpr float kSeam = 0.016f;
// Translucent, so the background tints it. The ink is filled over it afterwards, which leaves only
// the outer band of it in view.
const Rgba kHalo{1.0f, 1.0f, 1.0f, 0.35f};
const Rgba kRubber = hex(0x2B2E37);
const Rgba kSteel = hex(0xC9CED8);
const Rgba kDarkParts = hex(0x3A3D47);

Rgba rgba(Color c) { return {c.r, c.g, c.b, c.a}; }

// Vehicle metres to picture pixels.
struct Pen {
    float k = 1;  // pixels per metre
    Vec2 o{};     // where the vehicle's origin lands
    // The minus turns y up into the picture's y down. With k = 100 and o = {200, 150}, the point
    // {0.5, 0.2} lands at {250, 130}. Lengths go through d instead, which scales without shifting
    // or flipping.
    Vec2 p(Vec2 m) const { return {o.x + m.x * k, o.y - m.y * k}; }
    float d(float m) const { return m * k; }

    Shape poly(std::initializer_list<Vec2> pts) const {
        std::vector<Vec2> out;
        for (Vec2 q : pts) out.push_back(p(q));
        return polygon(std::move(out));
    }
    Shape poly(const std::vector<Vec2>& pts) const {
        std::vector<Vec2> out;
        for (Vec2 q : pts) out.push_back(p(q));
        return polygon(std::move(out));
    }
    // A polygon grown by `r`, so its corners are round.
    Shape round(std::initializer_list<Vec2> pts, float r) const { return offset(poly(pts), d(r)); }
    Shape disc(Vec2 c, float r) const { return circle(p(c), d(r)); }
    Shape tube(Vec2 a, Vec2 b, float halfWidth) const { return segment(p(a), p(b), d(halfWidth)); }
    Shape line(std::initializer_list<Vec2> pts, float halfWidth) const {
        std::vector<Vec2> out;
        for (Vec2 q : pts) out.push_back(p(q));
        return polyline(std::move(out), d(halfWidth));
    }
    // Everything above the line y = `y` (metres) inside the shape.
    Shape above(const Shape& s, float y) const {
        // In pixels y grows downwards, so the line is the rectangle's bottom edge. The two spare
        // pixels on the other sides keep the rectangle from shaving the shape's own edge there.
        return intersect(s, roundedRect(s.bounds.x0 - 2, s.bounds.y0 - 2, s.bounds.x1 + 2, p({0, y}).y, 0));
    }
};

// Maps `box` into the picture, centred, keeping its shape.
Pen fit(const PixelImage& img, const MetreBox& box) {
    // The smaller of the two scales wins, so the whole box fits and the spare room is split
    // evenly. A box of 4 by 2 metres in a 400 by 300 picture gives k = min(100, 150) = 100 and 50
    // free pixels above and below. The box must have a width and height above zero, as both
    // divide.
    const Vec2 size = box.size();
    Pen pen;
    pen.k = std::min(img.w() / size.x, img.h() / size.y);
    const Vec2 c = box.centre();
    pen.o = {img.w() * 0.5f - c.x * pen.k, img.h() * 0.5f + c.y * pen.k};
    return pen;
}

// A convex polygon (counter-clockwise, y up) moved in by `r` along each edge,
// so that growing it by `r` again gives the polygon with round corners.
std::vector<Vec2> inset(const VehicleTuning& t, float r) {
    // The indices wrap round, so the hull closes itself and must not repeat its first point at the
    // end. Neighbouring points have to differ, since each edge's length divides.
    const size_t n = t.hull.size();
    std::vector<Vec2> out;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = t.hull[(i + n - 1) % n], b = t.hull[i], c = t.hull[(i + 1) % n];
        auto inward = [](Vec2 from, Vec2 to) {
            const Vec2 d = to - from;
            const float l = d.length();
            return Vec2{-d.y / l, d.x / l};  // left of the edge: inside, counter-clockwise
        };
        const Vec2 n0 = inward(a, b), n1 = inward(b, c);
        const Vec2 bis = n0 + n1;
        // A corner must move further than `r` along its bisector for both edges to move by exactly
        // `r`. At a square corner n0 = {0, 1} and n1 = {-1, 0}, so cosHalf is 0.707 and the point
        // moves by {-r, r}. The floor of 0.2 limits the move to five times `r` at a very sharp
        // corner.
        const float cosHalf = std::max(0.2f, (n0.x * bis.x + n0.y * bis.y) / std::max(bis.length(), 1e-4f));
        out.push_back(b + bis * (r / std::max(bis.length(), 1e-4f) / cosHalf));
    }
    return out;
}

// The picture being drawn: the parts of the vehicle, each in its own finish,
// over one ink outline of them all.
struct Painter {
    // Both are held by reference, so the picture and the pen have to outlive the painter; the
    // callers keep the pen in a local variable beside it.
    PixelImage& img;
    const Pen& pen;

    // A part with a fine seam round it, a top-lit gradient and a gloss.
    void part(const Shape& s, Rgba base, bool gloss = true) {
        // Bounds are in pixels, with y0 at the top, so the gradient runs from light above to dark
        // below over the part's own height. A part made of several shapes shares one gradient
        // across them all.
        const Box b = s.bounds;
        img.outline(s, pen.d(kSeam), kInk);
        img.fill(s, paint::linear({0, b.y0}, {0, b.y1}, lighten(base, 0.22f), darken(base, 0.2f)));
        if (gloss) {
            // The gloss covers the upper 45% of the part and fades downwards: for a part from y =
            // 100 to 200 it ends at 145. Shrinking the shape by 0.03 m first keeps a border of the
            // base colour round the shine.
            const float mid = b.y0 + (b.y1 - b.y0) * 0.45f;
            img.fill(intersect(offset(s, -pen.d(0.03f)), roundedRect(b.x0 - 1, b.y0 - 1, b.x1 + 1, mid, 0)),
                     paint::linear({0, b.y0}, {0, mid}, {1, 1, 1, 0.4f}, {1, 1, 1, 0.04f}));
        }
    }
    void flat(const Shape& s, Rgba c) { img.fill(s, c); }
    void flat(const Shape& s, const Paint& p) { img.fill(s, p); }
    // The pale rim and the ink outline of the vehicle's whole silhouette.
    void silhouette(std::vector<Shape> parts) {
        // Uniting first gives one outline round the whole vehicle instead of one round each part.
        // The margin covers the widest offset below plus two pixels: at 100 pixels per metre, 8.5
        // + 2 = 10.5. The rim goes down before the ink, and both must come before the parts, which
        // would otherwise be covered.
        const Shape all = baked(unite(std::move(parts)), pen.d(kInkWidth + kHaloWidth) + 2.0f);
        img.fill(offset(all, pen.d(kInkWidth + kHaloWidth)), kHalo);
        img.fill(offset(all, pen.d(kInkWidth)), kInk);
    }
};

// A helmeted driver facing +x, in the pose given by its joints.
struct Pose {
    // Joints in vehicle metres. When `legs` is false the knee and foot are not read and may stay
    // empty.
    Vec2 hip, knee, foot, shoulder, elbow, hand, head;
    float headRadius;
    bool legs = true;  // seen from the hip down
};

// Paints from the far side to the near one: leg and boot, torso, arm and glove, then the helmet.
// The arm therefore crosses in front of the torso, and the helmet covers the top of the shoulders.
void drawDriver(Painter& pt, const Pose& q, const VehicleLook& look) {
    const Pen& pen = pt.pen;
    const Rgba suit = rgba(look.riderSuit), helmet = rgba(look.helmet);
    const Rgba boots = hex(0x2A2C33), gloves = hex(0x30323A);
    // Every limb's thickness follows from the head's radius, so a smaller helmet gives a slimmer
    // driver, while the joints stay where the pose puts them.
    const float limb = q.headRadius * 0.42f;
    if (q.legs) {
        pt.part(pen.line({q.hip, q.knee, q.foot}, limb * 1.1f), darken(suit, 0.18f), false);
        pt.part(pen.round({{q.foot.x - limb * 0.9f, q.foot.y - limb * 0.8f},
                           {q.foot.x + limb * 1.9f, q.foot.y - limb * 0.8f},
                           {q.foot.x + limb * 1.4f, q.foot.y + limb * 0.6f},
                           {q.foot.x - limb * 0.9f, q.foot.y + limb * 1.2f}},
                          limb * 0.3f),
                boots, false);
    }
    pt.part(pen.line({q.hip, q.shoulder}, limb * 1.55f), suit);
    // A chest stripe in the helmet's colour, across the torso.
    const Vec2 mid = q.hip + (q.shoulder - q.hip) * 0.62f;
    // The bar is longer than the torso is wide, and the intersection trims it to the body's slant.
    // The 1.4 here is less than the torso's 1.55, so a little of the suit stays visible at both
    // ends.
    pt.flat(intersect(pen.line({q.hip, q.shoulder}, limb * 1.4f),
                      pen.tube(mid - Vec2{limb * 3, 0}, mid + Vec2{limb * 3, 0}, limb * 0.3f)),
            withAlpha(helmet, 0.9f));
    pt.part(pen.line({q.shoulder, q.elbow, q.hand}, limb * 0.85f), lighten(suit, 0.05f), false);
    pt.part(pen.disc(q.hand, limb * 0.95f), gloves, false);
    // The helmet: a shell, a dark visor over its front, a stripe over the top.
    const Vec2 h = q.head;
    const float r = q.headRadius;
    pt.part(pen.disc(h, r), helmet);
    pt.flat(
        intersect(pen.disc(h, r * 0.99f), pen.tube({h.x - r, h.y + r * 0.55f}, {h.x + r, h.y + r * 0.55f}, r * 0.14f)),
        darken(helmet, 0.25f));
    // The quad reaches 1.2 r forward, past the 0.86 r disc, so the disc cuts the visor's front to
    // the helmet's curve, while the quad alone sets its straight rear, upper and lower edges.
    const Shape visor = intersect(pen.disc(h, r * 0.86f), pen.round({{h.x + r * 0.05f, h.y - r * 0.3f},
                                                                     {h.x + r * 1.2f, h.y - r * 0.3f},
                                                                     {h.x + r * 1.2f, h.y + r * 0.28f},
                                                                     {h.x + r * 0.15f, h.y + r * 0.28f}},
                                                                    0.0f));
    pt.flat(visor,
            paint::linear(pen.p({h.x, h.y + r * 0.3f}), pen.p({h.x, h.y - r * 0.3f}), hex(0x3B5A8A), hex(0x10131C)));
    pt.flat(intersect(visor, pen.disc({h.x + r * 0.45f, h.y + r * 0.1f}, r * 0.16f)), {1, 1, 1, 0.55f});
}

// --- the five bodies

void jeepBody(Painter& pt, const VehicleDef& v) {
    const Pen& pen = pt.pen;
    const VehicleTuning& t = v.tuning;
    const VehicleLook& k = v.look;
    const Rgba paint = rgba(k.paint), trim = rgba(k.trim);
    const float r = t.wheelRadius;
    // The openings are 0.1 m larger than the wheels, which leaves a gap round each tyre when the
    // wheels are drawn over the body.
    const Shape arches = unite(pen.disc(t.frontWheel, r + 0.1f), pen.disc(t.backWheel, r + 0.1f));
    // Moving the hull in by 0.06 and growing it by the same amount keeps its straight edges in
    // place and rounds only the corners. The two numbers have to stay equal, or the picture no
    // longer follows the hull.
    const Shape tub = subtract(offset(pen.poly(inset(t, 0.06f)), pen.d(0.06f)), arches);
    const Shape cage = pen.line({{-1.45f, 0.4f}, {-1.25f, 1.4f}, {0.0f, 1.4f}, {0.26f, 1.08f}}, 0.045f);
    // Ends at {0.26, 1.08}, the same point as the cage, so that the two tubes meet; move both
    // together.
    const Shape frame = pen.line({{0.58f, 0.42f}, {0.26f, 1.08f}}, 0.04f);
    const Shape spare = pen.disc({-1.93f, 0.12f}, 0.33f);
    const Shape bumperF = pen.round({{1.74f, -0.42f}, {1.98f, -0.42f}, {1.98f, -0.24f}, {1.74f, -0.24f}}, 0.03f);
    const Shape bumperB = pen.round({{-1.86f, -0.42f}, {-1.64f, -0.42f}, {-1.64f, -0.24f}, {-1.86f, -0.24f}}, 0.03f);
    auto flare = [&](Vec2 w) {
        // The larger disc serves only as a clipping area: at r + 0.3 it contains the whole ring,
        // so only the height w.y + 0.05 cuts it, leaving the upper arch.
        return intersect(ring(pen.disc(w, r + 0.13f), pen.d(0.05f)), pen.above(pen.disc(w, r + 0.3f), w.y + 0.05f));
    };
    const Shape flares = unite(flare(t.frontWheel), flare(t.backWheel));
    const Vec2 head = t.crashSensor;
    // The helmet follows the crash sensor, but the other joints are fixed metres. Moving the
    // sensor in the tuning moves the head and leaves the shoulders behind, so the pose has to be
    // adjusted with it. The factor 0.88 keeps the helmet inside the sensor's circle.
    const Pose driver{{-0.52f, 0.5f},  {0.15f, 0.58f}, {0.45f, 0.2f}, {-0.46f, 0.94f},
                      {-0.12f, 0.68f}, {0.14f, 0.8f},  head,          t.crashRadius * 0.88f};
    // Only the head and torso of the driver join the silhouette; the arms and legs get just the
    // fine seam from `part`. Anything else added that sticks out of the body needs an entry here
    // to get the thick outline.
    pt.silhouette({tub, flares, cage, frame, spare, bumperF, bumperB, pen.disc(head, driver.headRadius),
                   pen.line({driver.hip, driver.shoulder}, 0.12f)});
    pt.part(cage, trim);
    pt.part(pen.round({{-0.98f, 0.44f}, {-0.78f, 0.44f}, {-0.64f, 1.0f}, {-0.82f, 1.02f}}, 0.05f), hex(0x2A2C33),
            false);
    pt.part(spare, kRubber, false);
    pt.part(pen.disc({-1.93f, 0.12f}, 0.17f), paint);
    pt.part(pen.tube({0.36f, 0.44f}, {0.16f, 0.74f}, 0.03f), kDarkParts, false);
    drawDriver(pt, driver, k);
    pt.part(pen.tube({0.06f, 0.9f}, {0.2f, 0.68f}, 0.04f), hex(0x24262D), false);
    // Painted after the driver and the seat, so the tub hides whatever of them lies behind its
    // side.
    pt.part(tub, paint);
    // A darker stripe along the tub, a door line, fender flares over the arches.
    pt.flat(intersect(tub, pen.round({{-2, 0.02f}, {2, 0.02f}, {2, 0.1f}, {-2, 0.1f}}, 0)), darken(paint, 0.3f));
    pt.flat(intersect(tub, pen.tube({-0.2f, 0.4f}, {-0.2f, -0.3f}, 0.012f)), darken(paint, 0.45f));
    pt.part(flares, trim, false);
    pt.part(bumperF, trim, false);
    pt.part(bumperB, trim, false);
    pt.part(pen.disc({1.72f, 0.12f}, 0.08f), hex(0xFFF1A8), false);
    pt.part(pen.round({{0.5f, 0.46f}, {0.6f, 0.46f}, {0.3f, 1.06f}, {0.2f, 1.06f}}, 0.0f),
            withAlpha(rgba(k.glass), 0.5f), false);
    // Last, so the post lies over the edge of the half-transparent windscreen and over the driver.
    pt.part(frame, trim);
}

// Takes only the head's place and size from the tuning; the frame, fenders and all else are fixed
// metres. A change to the bike's wheels, hull or crash sensor therefore needs matching changes to
// the points here. The rider is painted last, over the tank, the seat and the handlebar.
void bikeBody(Painter& pt, const VehicleDef& v) {
    const Pen& pen = pt.pen;
    const VehicleTuning& t = v.tuning;
    const VehicleLook& k = v.look;
    const Rgba paint = rgba(k.paint), trim = rgba(k.trim);
    const Shape rearFender = pen.line({{-0.3f, 0.6f}, {-1.0f, 0.68f}, {-1.58f, 0.88f}}, 0.06f);
    const Shape frontFender = pen.line({{0.78f, 0.55f}, {1.12f, 0.52f}, {1.5f, 0.38f}}, 0.05f);
    const Shape frame = unite(pen.line({{0.7f, 0.8f}, {0.22f, 0.2f}, {-0.18f, -0.12f}}, 0.05f),
                              pen.line({{0.7f, 0.8f}, {-0.45f, 0.56f}, {-0.2f, -0.12f}}, 0.04f));
    const Shape engine = pen.round({{-0.55f, -0.32f}, {0.3f, -0.32f}, {0.26f, 0.26f}, {-0.45f, 0.3f}}, 0.05f);
    const Shape exhaust =
        pen.line({{0.22f, 0.1f}, {0.42f, -0.08f}, {0.22f, -0.3f}, {-0.55f, -0.2f}, {-0.85f, 0.22f}}, 0.04f);
    const Shape muffler = pen.tube({-0.78f, 0.24f}, {-1.3f, 0.48f}, 0.075f);
    const Shape tank = pen.round({{-0.05f, 0.6f}, {0.5f, 0.6f}, {0.62f, 0.8f}, {0.05f, 0.88f}}, 0.05f);
    const Shape seat = pen.round({{-1.02f, 0.66f}, {0.0f, 0.66f}, {0.05f, 0.74f}, {-0.96f, 0.77f}}, 0.035f);
    const Shape plate = pen.round({{0.74f, 0.76f}, {0.92f, 0.8f}, {0.88f, 1.04f}, {0.7f, 0.97f}}, 0.03f);
    const Vec2 head = t.crashSensor;
    const Pose rider{{-0.45f, 0.84f}, {0.14f, 0.74f}, {-0.16f, 0.1f}, {-0.22f, 1.2f},
                     {0.18f, 0.98f},  {0.52f, 1.07f}, head,           t.crashRadius};
    pt.silhouette({rearFender, frontFender, frame, engine, exhaust, muffler, tank, seat, plate,
                   pen.disc(head, rider.headRadius), pen.line({rider.hip, rider.shoulder}, 0.12f)});
    pt.part(rearFender, paint);
    pt.part(pen.round({{-0.95f, 0.46f}, {-0.5f, 0.46f}, {-0.45f, 0.62f}, {-0.98f, 0.64f}}, 0.02f), hex(0xF4F6FA),
            false);
    pt.part(frame, trim, false);
    pt.part(engine, kDarkParts);
    // Three strokes across the engine, each leaning 0.05 m forward at its top.
    for (float x : {-0.32f, -0.14f, 0.04f}) pt.flat(pen.tube({x, -0.1f}, {x + 0.05f, 0.22f}, 0.018f), hex(0x6C717E));
    pt.part(exhaust, kSteel, false);
    pt.part(muffler, kSteel);
    pt.part(seat, hex(0x24262D), false);
    pt.part(tank, paint);
    pt.part(pen.disc({-0.16f, 0.02f}, 0.045f), kSteel, false);  // the foot peg
    pt.part(pen.line({{0.62f, 0.94f}, {0.56f, 1.1f}, {0.4f, 1.12f}}, 0.028f), hex(0x24262D), false);
    pt.part(frontFender, paint);
    pt.part(plate, hex(0xF4F6FA), false);
    drawDriver(pt, rider, k);
}

void fourWheelerBody(Painter& pt, const VehicleDef& v) {
    const Pen& pen = pt.pen;
    const VehicleTuning& t = v.tuning;
    const VehicleLook& k = v.look;
    const Rgba paint = rgba(k.paint), trim = rgba(k.trim);
    const float r = t.wheelRadius;
    // The fenders arch over the wheels, joined by the running board.
    auto fender = [&](Vec2 w) {
        // `arc` takes pixels, unlike the Pen helpers, so the centre is converted here and the
        // lengths go through pen.d.
        const Vec2 c = pen.p(w);
        // With y down, the angles from pi to 2 pi pass over the top of the wheel. Taking 0.25
        // radians, about 14 degrees, off each end stops the fender short of the hub's height.
        return unite(arc(c, pen.d(r + 0.12f), kPi + 0.25f, 2 * kPi - 0.25f, pen.d(0.07f)),
                     pen.round({{w.x - r * 0.85f, w.y + r + 0.1f},
                                {w.x + r * 0.85f, w.y + r + 0.1f},
                                {w.x + r * 0.7f, w.y + r + 0.2f},
                                {w.x - r * 0.7f, w.y + r + 0.2f}},
                               0.03f));
    };
    const Shape fenders = unite(fender(t.frontWheel), fender(t.backWheel));
    const Shape chassis = pen.round({{-0.62f, -0.3f}, {0.62f, -0.3f}, {0.55f, 0.36f}, {-0.55f, 0.36f}}, 0.06f);
    const Shape rackF = pen.line({{0.72f, 0.64f}, {1.4f, 0.64f}, {1.44f, 0.78f}}, 0.035f);
    const Shape rackB = pen.line({{-0.72f, 0.68f}, {-1.4f, 0.68f}, {-1.44f, 0.82f}}, 0.035f);
    const Shape seat = pen.round({{-0.75f, 0.5f}, {0.12f, 0.5f}, {0.18f, 0.62f}, {-0.7f, 0.66f}}, 0.05f);
    const Shape stem = pen.tube({0.5f, 0.42f}, {0.62f, 0.98f}, 0.045f);
    const Vec2 head = t.crashSensor;
    const Pose rider{{-0.3f, 0.72f}, {0.26f, 0.76f}, {0.18f, 0.12f}, {-0.12f, 1.22f},
                     {0.3f, 1.08f},  {0.64f, 1.0f},  head,           t.crashRadius * 0.92f};
    pt.silhouette({fenders, chassis, rackF, rackB, seat, stem, pen.disc(head, rider.headRadius),
                   pen.line({rider.hip, rider.shoulder}, 0.12f)});
    pt.part(rackB, trim, false);
    pt.part(rackF, trim, false);
    pt.part(chassis, kDarkParts);
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f}) pt.flat(pen.tube({x, -0.15f}, {x, 0.2f}, 0.02f), hex(0x676C78));
    pt.part(stem, trim, false);
    pt.part(seat, hex(0x24262D), false);
    pt.part(fenders, paint);
    pt.part(pen.disc({1.36f, 0.46f}, 0.08f), hex(0xFFF1A8), false);
    pt.part(pen.round({{-1.38f, 0.46f}, {-1.3f, 0.46f}, {-1.3f, 0.54f}, {-1.38f, 0.54f}}, 0.01f), hex(0xFF4B3E), false);
    drawDriver(pt, rider, k);
    // The grip is drawn over the rider, which also covers the glove that drawDriver has just
    // painted.
    pt.part(pen.tube({0.5f, 1.0f}, {0.74f, 1.02f}, 0.032f), hex(0x24262D), false);
    // Paints the glove again so that the hand closes over the grip. Its radius of 0.4 head radii
    // matches drawDriver's 0.42 * 0.95 = 0.399, and the colour is the same; change them together.
    pt.part(pen.disc(rider.hand, rider.headRadius * 0.4f), hex(0x30323A), false);
}

// The two cars: a body over the hull, a cabin or canopy with the driver seen
// through its glass.
void carBody(Painter& pt, const VehicleDef& v) {
    const Pen& pen = pt.pen;
    const VehicleTuning& t = v.tuning;
    const VehicleLook& k = v.look;
    const bool race = k.shape == VehicleShape::SportsCar;
    const Rgba paint = rgba(k.paint), trim = rgba(k.trim), glass = rgba(k.glass);
    const float r = t.wheelRadius;
    const Vec2 head = t.crashSensor;
    // The roof comes down to the top of the crash sensor, so that a car on its
    // roof touches the ground with the sensor.
    const float roof = head.y + t.crashRadius;
    const Shape arches = unite(pen.disc(t.frontWheel, r + 0.08f), pen.disc(t.backWheel, r + 0.08f));
    const Shape hull = subtract(offset(pen.poly(inset(t, 0.07f)), pen.d(0.07f)), arches);
    Shape cabin, window;
    if (race) {
        // The top corners lie 0.04 below the roof and growing by 0.04 brings the cabin up to it
        // exactly. The hatchback's cabin does the same with 0.06, so the inset and the growth must
        // change as a pair.
        cabin = pen.round({{-1.1f, 0.34f}, {0.38f, 0.34f}, {-0.1f, roof - 0.04f}, {-0.8f, roof - 0.04f}}, 0.04f);
        window = pen.round({{-0.98f, 0.38f}, {0.22f, 0.38f}, {-0.14f, roof - 0.1f}, {-0.74f, roof - 0.1f}}, 0.02f);
    } else {
        cabin = pen.round({{-1.6f, 0.44f}, {0.9f, 0.44f}, {0.32f, roof - 0.06f}, {-1.32f, roof - 0.06f}}, 0.06f);
        window = pen.round({{-1.36f, 0.56f}, {0.64f, 0.56f}, {0.2f, roof - 0.14f}, {-1.18f, roof - 0.14f}}, 0.04f);
    }
    const Shape wing =
        race ? unite(pen.line({{-1.5f, 0.34f}, {-1.62f, 0.68f}}, 0.035f),
                     pen.round({{-1.97f, 0.66f}, {-1.3f, 0.71f}, {-1.32f, 0.8f}, {-1.98f, 0.77f}}, 0.02f))
             : pen.round({{-1.5f, roof - 0.08f}, {-1.12f, roof - 0.08f}, {-1.2f, roof + 0.02f}, {-1.56f, roof + 0.02f}},
                         0.02f);
    // Relies on the order of the hull's points: the first is the rear end of the underside and the
    // second the front end. The bumpers and lamps hang on these two values, so starting the hull
    // at another point would misplace them.
    const float front = t.hull[1].x, back = t.hull[0].x;
    const Shape bumperF = pen.round(
        {{front - 0.18f, -0.3f}, {front + 0.06f, -0.3f}, {front + 0.06f, -0.14f}, {front - 0.18f, -0.14f}}, 0.03f);
    const Shape bumperB =
        pen.round({{back - 0.06f, -0.3f}, {back + 0.2f, -0.3f}, {back + 0.2f, -0.14f}, {back - 0.06f, -0.14f}}, 0.03f);
    // Smaller than on the open vehicles, since the roof sits just one crash radius above the
    // head's centre and the helmet has to fit under it with room for the window's frame.
    const float hr = t.crashRadius * (race ? 0.72f : 0.64f);
    // Here each joint is measured from the head, so the whole driver moves with the crash sensor.
    // The legs are switched off, so the empty knee and foot are not used.
    const Pose driver{{head.x - 0.3f, head.y - 0.55f},
                      {},
                      {},
                      {head.x - 0.1f, head.y - 0.3f},
                      {head.x + 0.18f, head.y - 0.4f},
                      {head.x + 0.42f, head.y - 0.22f},
                      head,
                      hr,
                      false};
    // The driver is left out, as he sits within the cabin's outline.
    pt.silhouette({hull, cabin, wing, bumperF, bumperB});
    pt.part(wing, trim, false);
    pt.part(cabin, race ? paint : darken(paint, 0.05f));
    // The dark interior, the driver, the wheel and then the tinted glass build up the view through
    // the window. drawDriver does not clip to the window, so a pose reaching beyond it would show
    // on the cabin's paint wherever the hull does not cover it later.
    pt.flat(window, hex(0x1C2230));
    drawDriver(pt, driver, k);
    pt.part(pen.tube({head.x + 0.36f, head.y - 0.1f}, {head.x + 0.5f, head.y - 0.4f}, 0.035f), hex(0x24262D), false);
    pt.flat(window, withAlpha(glass, glass.a * 0.8f));
    pt.flat(intersect(window, pen.tube({head.x + 0.3f, roof}, {head.x + 0.7f, 0.3f}, 0.07f)), {1, 1, 1, 0.28f});
    if (!race) pt.part(intersect(cabin, pen.tube({-0.6f, 0.4f}, {-0.55f, roof}, 0.05f)), darken(paint, 0.15f), false);
    // Covers the foot of the cabin and the lower part of the driver, so it has to follow both.
    pt.part(hull, paint);
    // Livery: stripes along the body, a white roundel on the door.
    if (race) {
        // Drawn from -2 to 2 and cut by the hull, so the stripes end at the body's edge and break
        // at the wheel arches.
        pt.flat(intersect(hull, pen.round({{-2, 0.02f}, {2, 0.02f}, {2, 0.08f}, {-2, 0.08f}}, 0)), trim);
        pt.flat(intersect(hull, pen.round({{-2, 0.12f}, {2, 0.12f}, {2, 0.16f}, {-2, 0.16f}}, 0)), trim);
    } else {
        pt.flat(intersect(hull, pen.round({{-2, 0.0f}, {2, 0.0f}, {2, 0.12f}, {-2, 0.12f}}, 0)), hex(0xF4F6FA));
    }
    // The disc and the ring in the next statement repeat the same centre; move both together.
    pt.part(pen.disc({race ? 0.55f : -0.1f, 0.12f}, 0.15f), hex(0xF4F6FA), false);
    pt.flat(ring(pen.disc({race ? 0.55f : -0.1f, 0.12f}, 0.1f), pen.d(0.025f)), trim);
    // A trim round each arch, inside the body's outline.
    for (Vec2 w : {t.frontWheel, t.backWheel})
        pt.part(intersect(intersect(ring(pen.disc(w, r + 0.1f), pen.d(0.035f)), offset(hull, pen.d(0.01f))),
                          pen.above(pen.disc(w, r + 0.3f), w.y + 0.02f)),
                trim, false);
    pt.part(bumperF, trim, false);
    pt.part(bumperB, trim, false);
    pt.part(pen.disc({front - 0.12f, race ? 0.0f : 0.16f}, 0.07f), hex(0xFFF1A8), false);
    pt.part(
        pen.round({{back + 0.02f, 0.12f}, {back + 0.1f, 0.12f}, {back + 0.1f, 0.24f}, {back + 0.02f, 0.24f}}, 0.01f),
        hex(0xFF4B3E), false);
}

// There is no default case, so a new shape draws no body until it gets a case here. drawWheelAt
// makes its own choices by shape and needs a look at the same time.
void drawBody(Painter& pt, const VehicleDef& v) {
    switch (v.look.shape) {
        case VehicleShape::Jeep:
            jeepBody(pt, v);
            break;
        case VehicleShape::DirtBike:
            bikeBody(pt, v);
            break;
        case VehicleShape::FourWheeler:
            fourWheelerBody(pt, v);
            break;
        case VehicleShape::Hatchback:
        case VehicleShape::SportsCar:
            carBody(pt, v);
            break;
    }
}

// --- wheels

// A wheel of radius `r` metres at `at`, in its vehicle's style: knobbly tyres
// off the road, slicks on the cars; a bike's wire spokes, a jeep's steel rim,
// alloys on the cars. A mark on the rim shows it turning at any speed.
void drawWheelAt(PixelImage& img, const Pen& pen, Vec2 at, float r, const VehicleLook& look) {
    const Vec2 c = pen.p(at);
    const float R = pen.d(r);
    const VehicleShape kind = look.shape;
    const bool knobbly =
        kind == VehicleShape::Jeep || kind == VehicleShape::DirtBike || kind == VehicleShape::FourWheeler;
    // The plain disc stops at 0.92 of the radius on knobbly tyres, and the blocks, from 0.82 to
    // 1.0, overlap it and reach the full wheel radius. Slicks have no blocks and nearly fill the
    // radius themselves.
    std::vector<Shape> tread{circle(c, R * (knobbly ? 0.92f : 0.985f))};
    if (knobbly) {
        const int blocks = kind == VehicleShape::DirtBike ? 18 : 14;
        for (int i = 0; i < blocks; ++i)
            tread.push_back(rotate(roundedRect(c.x - R * 0.1f, c.y - R, c.x + R * 0.1f, c.y - R * 0.82f, R * 0.03f), c,
                                   static_cast<float>(i) * 2.0f * kPi / static_cast<float>(blocks)));
    }
    const Shape tyre = baked(unite(std::move(tread)), pen.d(kWheelRim) + 2.0f);
    img.fill(offset(tyre, pen.d(kInkWidth + kHaloWidth * 0.6f)), kHalo);
    img.fill(offset(tyre, pen.d(kInkWidth * 0.8f)), kInk);
    img.fill(tyre, paint::radial(c, R, {{0.0f, hex(0x3A3E4A)}, {0.75f, kRubber}, {1.0f, hex(0x1A1C22)}}));
    // A lit edge on the tyre, so it reads on dark ground too.
    img.fill(arc(c, R * 0.84f, kPi * 1.05f, kPi * 1.7f, R * 0.025f), {1, 1, 1, 0.22f});

    const Rgba paint = rgba(look.paint), trim = rgba(look.trim);
    if (kind == VehicleShape::DirtBike) {
        const float rim = R * 0.74f;
        img.fill(ring(circle(c, rim), R * 0.05f), hex(0x9AA1B0));
        for (int i = 0; i < 16; ++i) {
            // Shifting the spokes by 0.12 radians in turn gathers them in pairs at the rim. Spokes
            // 0, 1 and 2 end at -0.12, 0.51 and 0.67 radians, so wide gaps of 0.63 alternate with
            // narrow ones of 0.15.
            const float a = static_cast<float>(i) * 2.0f * kPi / 16.0f + (i % 2 ? 0.12f : -0.12f);
            // The inner end is turned 0.8 radians from the outer one, so the spokes leave the hub
            // at a slant as wire spokes do. In the width, the floor of 0.6 pixels takes over once
            // R falls below about 33 pixels and keeps the wires visible in small pictures.
            const Vec2 hub{c.x + R * 0.12f * std::cos(a + 0.8f), c.y + R * 0.12f * std::sin(a + 0.8f)};
            img.fill(segment(hub, {c.x + rim * std::cos(a), c.y + rim * std::sin(a)}, std::max(0.6f, R * 0.018f)),
                     hex(0xCDD2DC));
        }
        img.fill(circle(c, R * 0.34f), {0.3f, 0.32f, 0.36f, 0.0f});
        img.fill(ring(circle(c, R * 0.3f), R * 0.05f), hex(0x80868F));  // the brake disc
        img.fill(circle(c, R * 0.17f), paint);
        img.fill(circle(c, R * 0.08f), hex(0x3B4150));
        img.fill(segment({c.x, c.y - rim * 0.93f}, {c.x, c.y - rim * 1.06f}, R * 0.06f), paint);
        return;
    }
    const float rim = R * (kind == VehicleShape::SportsCar ? 0.66f : 0.58f);
    const Rgba face = kind == VehicleShape::Jeep          ? paint
                      : kind == VehicleShape::FourWheeler ? trim
                      : kind == VehicleShape::SportsCar   ? hex(0x2A2C33)
                                                          : kSteel;
    img.fill(offset(circle(c, rim), R * 0.04f), hex(0x15171D));
    img.fill(circle(c, rim), paint::linear({0, c.y - rim}, {0, c.y + rim}, lighten(face, 0.3f), darken(face, 0.25f)));
    // The spokes are not drawn; they are the face left between the openings. Each opening is
    // turned by a further half step, so with five spokes they sit at 36, 108, 180 degrees and so
    // on, and a spoke points straight up under the rim's mark.
    const int spokes = kind == VehicleShape::Hatchback ? 6 : 5;
    const Rgba hole = kind == VehicleShape::SportsCar ? hex(0x0E0F13) : darken(face, 0.55f);
    for (int i = 0; i < spokes; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / static_cast<float>(spokes);
        // The openings between the spokes.
        img.fill(
            rotate(roundedRect(c.x - rim * 0.2f, c.y - rim * 0.84f, c.x + rim * 0.2f, c.y - rim * 0.4f, rim * 0.12f), c,
                   a + kPi / static_cast<float>(spokes)),
            hole);
    }
    if (kind == VehicleShape::SportsCar) img.fill(ring(circle(c, rim * 0.95f), R * 0.035f), paint);  // a coloured lip
    img.fill(circle(c, rim * 0.3f),
             paint::linear({0, c.y - rim * 0.3f}, {0, c.y + rim * 0.3f}, hex(0xE9ECF2), hex(0x7D8596)));
    img.fill(circle({c.x - rim * 0.06f, c.y - rim * 0.06f}, rim * 0.1f), hex(0x3B4150));
    img.fill(circle({c.x, c.y - rim * 0.88f}, R * 0.05f), kind == VehicleShape::Jeep ? hex(0xF4F6FA) : paint);
}

// --- struts, for the side view (the run draws them as flat shapes, the same pieces)

void drawStruts(PixelImage& img, const Pen& pen, const VehicleDef& v) {
    for (const Strut& s : strutsOf(v)) {
        // Struts are placed from the wheels' positions in the tuning, which is where drawSideView
        // puts the wheels, so the two meet at the hub.
        const Vec2 hub = s.front ? v.tuning.frontWheel : v.tuning.backWheel;
        for (const StrutPiece& p : strutPieces(s, hub)) {
            std::vector<Vec2> pts;
            for (Vec2 q : p.points) pts.push_back(pen.p(q));
            if (p.open) {
                // The width is halved because polyline takes half of it. The points are moved away
                // here, so the loop has to go on to the next piece instead of falling through to
                // the closed one.
                img.fill(polyline(std::move(pts), pen.d(p.lineWidth * 0.5f)), rgba(p.line));
                continue;
            }
            const Shape sh = polygon(std::move(pts));
            // At least half a pixel, so the edge does not vanish when the side view is drawn
            // small.
            img.outline(sh, std::max(0.5f, pen.d(p.lineWidth * 0.5f)), rgba(p.line));
            img.fill(sh, rgba(p.fill));
        }
    }
}

void drawSideView(PixelImage& img, const VehicleDef& v) {
    const Pen pen = fit(img, sideViewBox(v));
    const VehicleTuning& t = v.tuning;
    // The ground lies under the lower of the two wheels, since they need not be at the same
    // height.
    const float ground = std::min(t.frontWheel.y, t.backWheel.y) - t.wheelRadius;
    const Vec2 g = pen.p({(t.frontWheel.x + t.backWheel.x) * 0.5f, ground});
    // Half the distance between the wheels plus 1.3 radii: wheels at -1.2 and 1.2 with a radius of
    // 0.45 give 1.2 + 0.585 = 1.785 m to each side. The shadow fades out over this same length.
    const float span = pen.d(std::fabs(t.frontWheel.x - t.backWheel.x) * 0.5f + t.wheelRadius * 1.3f);
    img.fill(ellipse(g, span, pen.d(0.09f)), paint::radial(g, span, {0, 0, 0, 0.32f}, {0, 0, 0, 0.0f}));
    Painter pt{img, pen};
    // The body, the wheels and the struts go on in the order of the layers in the header, 20, 22
    // and 23, so the side view stacks them as those layers do.
    drawBody(pt, v);
    drawWheelAt(img, pen, t.backWheel, t.wheelRadius, v.look);
    drawWheelAt(img, pen, t.frontWheel, t.wheelRadius, v.look);
    drawStruts(img, pen, v);
}

void drawBodyPicture(PixelImage& img, const VehicleDef& v) {
    const Pen pen = fit(img, bodyBox(v));
    Painter pt{img, pen};
    drawBody(pt, v);
}

void drawWheelPicture(PixelImage& img, const VehicleDef& v) {
    const float side = wheelSize(v);
    // The box is centred on the origin, where the hub is drawn, so the hub lands in the middle of
    // the picture and the wheel can be turned about that point. With a radius of 0.45 the side is
    // 1.02 m, and a 102 pixel picture gets a tyre radius of 45 pixels.
    const Pen pen = fit(img, {-side * 0.5f, -side * 0.5f, side * 0.5f, side * 0.5f});
    drawWheelAt(img, pen, {0, 0}, v.tuning.wheelRadius, v.look);
}

}  // namespace

MetreBox bodyBox(const VehicleDef& v) {
    const VehicleTuning& t = v.tuning;
    // Starts inside out, so the first point taken sets all four sides. The wheels count too,
    // though the body picture shows none, because arches and fenders are built round them.
    MetreBox b{1e9f, 1e9f, -1e9f, -1e9f};
    auto take = [&b](Vec2 p, float r) {
        b.x0 = std::min(b.x0, p.x - r);
        b.y0 = std::min(b.y0, p.y - r);
        b.x1 = std::max(b.x1, p.x + r);
        b.y1 = std::max(b.y1, p.y + r);
    };
    for (Vec2 p : t.hull) take(p, 0.0f);
    take(t.frontWheel, t.wheelRadius);
    take(t.backWheel, t.wheelRadius);
    take(t.crashSensor, t.crashRadius);
    // Bumpers, a spare wheel, a wing and fenders stand out past the hull and
    // the wheels (the jeep's spare wheel the most, half a metre); the ink and
    // the pale rim need their room too.
    const float m = 0.6f;
    // The jeep's spare wheel reaches x = -1.93 - 0.33 = -2.26, and ink and rim add 0.085, so the
    // left side must lie at -2.345 or beyond. Parts moved further out need a wider margin, or the
    // picture's edge cuts them.
    return {b.x0 - m, b.y0 - 0.12f, b.x1 + m, b.y1 + 0.2f};
}

MetreBox sideViewBox(const VehicleDef& v) {
    MetreBox b = bodyBox(v);
    const VehicleTuning& t = v.tuning;
    // Makes sure of 0.15 m under the lower wheel, where the body box gives 0.12. With the 0.05
    // added below, that leaves 0.2 m, enough for the ground shadow, which reaches 0.09 m under the
    // tyres.
    b.y0 = std::min(b.y0, std::min(t.frontWheel.y, t.backWheel.y) - t.wheelRadius - 0.15f);
    // A little room round it, so the carousel's pictures do not touch.
    return {b.x0 - 0.1f, b.y0 - 0.05f, b.x1 + 0.1f, b.y1 + 0.05f};
}

float wheelSize(const VehicleDef& v) { return 2.0f * (v.tuning.wheelRadius + kWheelRim); }

// Uses the first entry of the table, so reordering the vehicles changes this picture as well.
void drawWheel(PixelImage& img) { drawWheelPicture(img, kVehicles[0]); }

std::vector<NamedArt> vehicleViews() {
    std::vector<NamedArt> e;
    for (const VehicleDef& v : kVehicles) {
        // `v` is a reference to the table's own entry, so the callbacks stay valid after the loop
        // ends. Looping over copies instead would leave each of them pointing at a vehicle that is
        // gone.
        e.push_back({std::string(v.look.picture), [&v](PixelImage& i) { drawSideView(i, v); }});
        e.push_back({std::string(v.look.bodyPicture), [&v](PixelImage& i) { drawBodyPicture(i, v); }});
        e.push_back({std::string(v.look.wheelPicture), [&v](PixelImage& i) { drawWheelPicture(i, v); }});
    }
    return e;
}

}  // namespace rl::art
