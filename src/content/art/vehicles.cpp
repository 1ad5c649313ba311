#include "content/art/vehicles.hpp"

#include <algorithm>
#include <string>

#include "catalogue/vehicles.hpp"

namespace rl::art {

using namespace shape;

namespace {

void wheelAt(PixelImage& img, Vec2 c, float r) {
    img.fill(circle(c, r + r * 0.08f), kInk);
    img.fill(circle(c, r), paint::radial(c, r, hex(0x3A3E4A), hex(0x1C1E24)));
    img.fill(circle(c, r * 0.55f), paint::linear({0, c.y - r}, {0, c.y + r}, hex(0xE8ECF2), hex(0x8A93A6)));
    img.fill(circle(c, r * 0.18f), hex(0x3B4150));
}

void drawSideView(PixelImage& img, const VehicleLook& look) {
    const Frame f = frameOf(img);
    const float W = f.w, H = f.h, u = std::min(W / 2.0f, H);
    const Rgba body = hex(look.pictureBody);
    const VehicleShape kind = look.shape;
    const float groundY = H * 0.86f;
    img.fill(ellipse({W * 0.5f, groundY + u * 0.02f}, W * 0.4f, u * 0.05f), {0, 0, 0, 0.25f});
    auto paintBody = [&](const Shape& s) {
        img.shadow(s, {0, u * 0.02f}, u * 0.03f, kShadow);
        img.outline(s, u * 0.03f, kInk);
        img.fill(s, paint::linear({0, s.bounds.y0}, {0, s.bounds.y1}, lighten(body, 0.2f), darken(body, 0.15f)));
        img.fill(intersect(offset(s, -u * 0.03f),
                           roundedRect(0, s.bounds.y0, W, s.bounds.y0 + (s.bounds.y1 - s.bounds.y0) * 0.4f, 0)),
                 {1, 1, 1, 0.25f});
    };
    const float wr = kind == VehicleShape::DirtBike ? u * 0.2f : u * 0.17f;
    const float wy = groundY - wr;
    float wx0 = W * 0.24f, wx1 = W * 0.76f;
    if (kind == VehicleShape::Jeep) {  // boxy, roll bar, spare wheel
        const Shape s = unite({roundedRect(W * 0.1f, wy - u * 0.32f, W * 0.9f, wy + u * 0.05f, u * 0.06f),
                               roundedRect(W * 0.42f, wy - u * 0.58f, W * 0.7f, wy - u * 0.3f, u * 0.04f)});
        paintBody(s);
        img.fill(roundedRect(W * 0.46f, wy - u * 0.54f, W * 0.66f, wy - u * 0.36f, u * 0.03f),
                 paint::linear({0, wy - u * 0.54f}, {0, wy - u * 0.36f}, hex(0xCFF2FF), hex(0x6FB8E0)));
        wheelAt(img, {W * 0.08f, wy - u * 0.14f}, u * 0.11f);
    } else if (kind == VehicleShape::DirtBike) {  // frame, seat, rider-less
        wx0 = W * 0.2f;
        wx1 = W * 0.8f;
        const Shape frame = unite(
            {polyline({{wx0, wy}, {W * 0.42f, wy - u * 0.3f}, {W * 0.62f, wy - u * 0.3f}, {wx1, wy}}, u * 0.035f),
             polyline({{W * 0.42f, wy - u * 0.3f}, {W * 0.5f, wy - u * 0.05f}, {W * 0.62f, wy - u * 0.3f}}, u * 0.03f),
             roundedRect(W * 0.3f, wy - u * 0.42f, W * 0.6f, wy - u * 0.32f, u * 0.05f),
             polyline({{W * 0.66f, wy - u * 0.3f}, {W * 0.7f, wy - u * 0.55f}, {W * 0.62f, wy - u * 0.6f}},
                      u * 0.03f)});
        paintBody(frame);
    } else if (kind == VehicleShape::FourWheeler) {  // chunky and low with a rack
        const Shape s =
            unite({roundedRect(W * 0.14f, wy - u * 0.28f, W * 0.86f, wy - u * 0.02f, u * 0.1f),
                   roundedRect(W * 0.3f, wy - u * 0.4f, W * 0.58f, wy - u * 0.26f, u * 0.05f),
                   polyline({{W * 0.62f, wy - u * 0.3f}, {W * 0.68f, wy - u * 0.5f}, {W * 0.6f, wy - u * 0.52f}},
                            u * 0.03f)});
        paintBody(s);
    } else if (kind == VehicleShape::Hatchback) {  // a rounded cabin
        const Shape s = offset(polygon({{W * 0.08f, wy},
                                        {W * 0.08f, wy - u * 0.22f},
                                        {W * 0.3f, wy - u * 0.28f},
                                        {W * 0.42f, wy - u * 0.52f},
                                        {W * 0.78f, wy - u * 0.52f},
                                        {W * 0.9f, wy - u * 0.3f},
                                        {W * 0.92f, wy}}),
                               u * 0.03f);
        paintBody(s);
        img.fill(offset(polygon({{W * 0.47f, wy - u * 0.45f},
                                 {W * 0.62f, wy - u * 0.45f},
                                 {W * 0.62f, wy - u * 0.3f},
                                 {W * 0.38f, wy - u * 0.3f}}),
                        u * 0.01f),
                 hex(0xBFEAFF));
        img.fill(offset(polygon({{W * 0.66f, wy - u * 0.45f},
                                 {W * 0.76f, wy - u * 0.45f},
                                 {W * 0.84f, wy - u * 0.3f},
                                 {W * 0.66f, wy - u * 0.3f}}),
                        u * 0.01f),
                 hex(0xBFEAFF));
    } else {  // the sports car: low wedge with a spoiler
        const Shape s = unite(offset(polygon({{W * 0.06f, wy - u * 0.02f},
                                              {W * 0.08f, wy - u * 0.2f},
                                              {W * 0.4f, wy - u * 0.26f},
                                              {W * 0.52f, wy - u * 0.4f},
                                              {W * 0.72f, wy - u * 0.4f},
                                              {W * 0.9f, wy - u * 0.24f},
                                              {W * 0.94f, wy - u * 0.02f}}),
                                     u * 0.02f),
                              roundedRect(W * 0.84f, wy - u * 0.42f, W * 0.96f, wy - u * 0.36f, u * 0.02f));
        paintBody(s);
        img.fill(offset(polygon({{W * 0.54f, wy - u * 0.35f},
                                 {W * 0.7f, wy - u * 0.35f},
                                 {W * 0.8f, wy - u * 0.25f},
                                 {W * 0.46f, wy - u * 0.25f}}),
                        u * 0.01f),
                 hex(0x2A3550));
        img.fill(roundedRect(W * 0.12f, wy - u * 0.14f, W * 0.88f, wy - u * 0.1f, u * 0.02f), {1, 1, 1, 0.5f});
    }
    wheelAt(img, {wx0, wy}, wr);
    wheelAt(img, {wx1, wy}, wr);
}

}  // namespace

void drawWheel(PixelImage& img) {
    const Frame f = frameOf(img);
    const float u = f.s;
    const Vec2 c{f.cx, f.cy};
    const float r = u * 0.48f;
    // Tread blocks round the tyre, so that a turning wheel is seen to turn.
    std::vector<Shape> tread{circle(c, r * 0.93f)};
    for (int i = 0; i < 16; ++i)
        tread.push_back(rotate(roundedRect(c.x - r * 0.11f, c.y - r, c.x + r * 0.11f, c.y - r * 0.8f, r * 0.04f), c,
                               static_cast<float>(i) * kPi / 8.0f));
    const Shape tyre = unite(std::move(tread));
    img.fill(offset(tyre, u * 0.012f), kInk);
    img.fill(tyre, paint::radial(c, r, {{0.0f, hex(0x2A2D36)}, {0.8f, hex(0x343844)}, {1.0f, hex(0x1A1C22)}}));
    const Shape rim = circle(c, r * 0.58f);
    img.fill(offset(rim, u * 0.015f), hex(0x15171D));
    img.fill(rim, paint::linear({0, c.y - r * 0.6f}, {0, c.y + r * 0.6f}, hex(0xEDF0F5), hex(0x8C95A8)));
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 2.0f * kPi / 5.0f;
        img.fill(
            rotate(roundedRect(c.x - r * 0.07f, c.y - r * 0.5f, c.x + r * 0.07f, c.y - r * 0.12f, r * 0.05f), c, a),
            hex(0x6E778A));
    }
    img.fill(circle(c, r * 0.16f), hex(0x3B4150));
    img.fill(circle({c.x - r * 0.04f, c.y - r * 0.04f}, r * 0.08f), hex(0xB5BCCB));
}

std::vector<NamedArt> vehicleViews() {
    std::vector<NamedArt> e;
    for (const VehicleDef& v : kVehicles) {
        const VehicleLook& look = v.look;
        e.push_back({std::string(look.picture), [&look](PixelImage& i) { drawSideView(i, look); }});
    }
    return e;
}

}  // namespace rl::art
