/*
 * Works out the suspension's flat pieces from a vehicle's tuning and look and from where a wheel's
 * hub is. strutsOf gives what stays fixed for a vehicle (mounts, widths, colours), and strutPieces
 * turns one of those struts and a hub position into polygons and lines, deriving the points from
 * the strut's ends through the small geometry helpers. No state is kept between calls, so a moved
 * hub means asking for the whole set again. The number of pieces depends on the kind alone, and
 * strutPieceCount states it separately, so the two must be changed together.
 */
#include "content/art/vehicle_struts.hpp"

#include <algorithm>
#include <cmath>

#include "catalogue/vehicle_def.hpp"

namespace rl::art {

namespace {

constexpr Color kInkColor{0.11f, 0.125f, 0.2f, 1.0f};  // the art's ink, 0x1C2033
constexpr Color kChrome{0.86f, 0.88f, 0.92f, 1.0f};
constexpr Color kDark{0.2f, 0.21f, 0.25f, 1.0f};
constexpr float kInkWidth = 0.025f;

// A vector too short to have a direction gives straight down, which avoids a division by zero and
// keeps the points finite when a hub sits on its mount.
Vec2 unit(Vec2 v) {
    const float l = v.length();
    return l > 1e-6f ? v * (1.0f / l) : Vec2{0.0f, -1.0f};
}

// A quarter turn anticlockwise with y up, keeping the length: straight down {0, -1} gives {1, 0}.
Vec2 perp(Vec2 u) { return {-u.y, u.x}; }

// A quad along a -> b, `ha` wide at a and `hb` at b (half widths).
std::vector<Vec2> band(Vec2 a, Vec2 b, float ha, float hb) {
    const Vec2 n = perp(unit(b - a));
    // The corners go round the quad, so b's minus side comes before its plus side; swapped, the
    // outline would cross itself. From {0, 0} to {0, -1} with half widths 0.1 and 0.05 they are
    // {0.1, 0}, {-0.1, 0}, {-0.05, -1}, {0.05, -1}.
    return {a + n * ha, a - n * ha, b - n * hb, b + n * hb};
}

std::vector<Vec2> disc(Vec2 c, float r) {
    std::vector<Vec2> p;
    // Stops one step short of the full turn, so the first point is not repeated at the end.
    for (int i = 0; i < 14; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 14.0f;
        p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return p;
}

// A coil from a to b: a zigzag of `turns` loops, `half` to each side.
std::vector<Vec2> coil(Vec2 a, Vec2 b, float half, int turns) {
    const Vec2 d = b - a;
    const Vec2 n = perp(unit(d));
    std::vector<Vec2> p{a};
    for (int i = 0; i < turns * 2; ++i) {
        // The half step keeps the corners evenly spaced and off both ends: 5 turns give 10 corners
        // at 0.05, 0.15 and so on to 0.95. Their number and sideways reach are fixed, so a shorter
        // distance only packs them closer, which shows as a squeezed spring.
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(turns * 2);
        p.push_back(a + d * t + n * (i % 2 == 0 ? half : -half));
    }
    p.push_back(b);
    return p;
}

StrutPiece solid(std::vector<Vec2> pts, Color fill) { return {std::move(pts), fill, kInkColor, kInkWidth, false}; }

// Damper body, chrome rod, coil, top mount and hub eye, from `top` to `end`.
void coilover(std::vector<StrutPiece>& out, Vec2 top, Vec2 end, float w, Color metal, Color spring) {
    // Pieces are pushed back to front: the rod over the full length, the damper body over its
    // upper half, the coil around both, then the two discs at the ends.
    const Vec2 u = unit(end - top);
    const float len = (end - top).length();
    out.push_back(solid(band(top, end, w * 0.13f, w * 0.13f), kChrome));
    out.push_back(solid(band(top, top + u * (len * 0.5f), w * 0.3f, w * 0.26f), metal));
    // An open line with a transparent fill. It begins under the top disc, 0.2 w against a radius
    // of 0.34 w, and ends just clear of the hub eye, 0.35 w against 0.3 w. The ends must be more
    // than 0.55 w apart for the coil to run from top to end, 0.11 m at a width of 0.2.
    out.push_back(
        {coil(top + u * (w * 0.2f), end - u * (w * 0.35f), w * 0.5f, 5), {0, 0, 0, 0}, spring, w * 0.2f, true});
    out.push_back(solid(disc(top, w * 0.34f), kDark));
    out.push_back(solid(disc(end, w * 0.3f), kChrome));
}

}  // namespace

std::vector<Strut> strutsOf(const VehicleDef& v) {
    const VehicleTuning& t = v.tuning;
    const VehicleLook& k = v.look;
    const Color spring = k.paint;
    switch (k.shape) {
        case VehicleShape::DirtBike:
            return {{.front = false,
                     .kind = StrutKind::SwingArm,
                     .mount = {-0.2f, -0.12f},
                     .shockTop = {-0.5f, 0.5f},
                     .width = 0.2f,
                     .metal = {0.72f, 0.74f, 0.78f, 1},
                     .spring = {1.0f, 0.86f, 0.2f, 1}},
                    {.front = true,
                     .kind = StrutKind::Fork,
                     .mount = {0.7f, 0.74f},
                     .width = 0.2f,
                     .metal = k.trim,
                     .spring = spring}};
        // The mounts are set from the wheels' x, 0.1 m towards the middle, so they follow a
        // changed wheelbase; only their height is fixed. The kind is left at its default,
        // Coilover.
        case VehicleShape::Jeep:
            return {{.front = false,
                     .mount = {t.backWheel.x + 0.1f, 0.25f},
                     .width = 0.23f,
                     .metal = kDark,
                     .spring = {1.0f, 0.86f, 0.2f, 1}},
                    {.front = true,
                     .mount = {t.frontWheel.x - 0.1f, 0.25f},
                     .width = 0.23f,
                     .metal = kDark,
                     .spring = {1.0f, 0.86f, 0.2f, 1}}};
        case VehicleShape::FourWheeler:
            return {{.front = false,
                     .mount = {t.backWheel.x + 0.2f, 0.3f},
                     .width = 0.23f,
                     .metal = kDark,
                     .spring = {0.95f, 0.25f, 0.2f, 1}},
                    {.front = true,
                     .mount = {t.frontWheel.x - 0.2f, 0.3f},
                     .width = 0.23f,
                     .metal = kDark,
                     .spring = {0.95f, 0.25f, 0.2f, 1}}};
        case VehicleShape::Hatchback:
        case VehicleShape::SportsCar:
            // Both cars leave the switch for the shared return below, where only the spring's
            // colour tells them apart.
            break;
    }
    const Color carSpring =
        k.shape == VehicleShape::SportsCar ? Color{0.95f, 0.2f, 0.18f, 1} : Color{1, 0.86f, 0.2f, 1};
    return {
        {.front = false, .mount = {t.backWheel.x + 0.12f, 0.22f}, .width = 0.2f, .metal = kDark, .spring = carSpring},
        {.front = true, .mount = {t.frontWheel.x - 0.12f, 0.22f}, .width = 0.2f, .metal = kDark, .spring = carSpring}};
}

int strutPieceCount(StrutKind kind) {
    switch (kind) {
        case StrutKind::Coilover:
            return 5;
        case StrutKind::Fork:
            return 4;
        case StrutKind::SwingArm:
            // The shock is a whole coilover of 5 pieces; the arm, its pivot and the hub disc add
            // 3.
            return 5 + 3;
    }
    return 0;
}

std::vector<StrutPiece> strutPieces(const Strut& s, Vec2 hub) {
    std::vector<StrutPiece> out;
    const float w = s.width;
    switch (s.kind) {
        case StrutKind::Coilover:
            coilover(out, s.mount, hub, w, s.metal, s.spring);
            break;
        case StrutKind::Fork: {
            // The outer leg keeps its length; the chrome shows more of itself as
            // the wheel drops and less as it rises.
            const Vec2 u = unit(hub - s.mount);
            const float len = (hub - s.mount).length();
            // The leg is 0.55 m long while the hub is at least 0.67 m away. Nearer than that it
            // ends 0.12 m short of the hub, but is never under 0.05 m: a distance of 0.9 gives
            // 0.55, 0.5 gives 0.38 and 0.1 gives 0.05.
            const float outer = std::min(0.55f, std::max(len - 0.12f, 0.05f));
            // The chrome runs the whole way from mount to hub; the leg drawn over it hides the
            // upper part, so no sliding length has to be worked out.
            out.push_back(solid(band(s.mount, hub, w * 0.3f, w * 0.3f), kChrome));
            out.push_back(solid(band(s.mount - u * (w * 0.4f), s.mount + u * outer, w * 0.5f, w * 0.44f), s.metal));
            out.push_back(solid(band(hub - u * (w * 0.7f), hub + u * (w * 0.2f), w * 0.36f, w * 0.36f), kDark));
            out.push_back(solid(disc(hub, w * 0.28f), kChrome));
            break;
        }
        case StrutKind::SwingArm: {
            // The shock first, behind the arm it pushes on.
            const Vec2 onArm = s.mount + (hub - s.mount) * 0.42f;
            // The shock meets the arm 0.42 of the way from pivot to hub, so it moves by that share
            // of the wheel's travel: a hub that rises 0.1 m lifts this end by 0.042 m.
            coilover(out, s.shockTop, onArm, w * 0.9f, kDark, s.spring);
            out.push_back(solid(band(s.mount, hub, w * 0.42f, w * 0.3f), s.metal));
            out.push_back(solid(disc(s.mount, w * 0.3f), kDark));
            out.push_back(solid(disc(hub, w * 0.28f), kChrome));
            break;
        }
    }
    return out;
}

}  // namespace rl::art
