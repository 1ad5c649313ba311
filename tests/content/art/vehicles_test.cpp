// The vehicles' pictures: one drawing per vehicle, laid out by its tuning, so
// the side view the menu and the house ad show is the body the run turns, the
// driver's helmet is where the crash sensor is, and a wheel's tyre is its
// collider.

#include "content/art/vehicles.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "catalogue/vehicles.hpp"
#include "test_sprites.hpp"

namespace rl {
namespace {

constexpr float kPixelsPerMetre = 60.0f;

struct Picture {
    std::shared_ptr<const Bitmap> bitmap;
    art::MetreBox box;

    // The picture's colour at a point of the vehicle, straight alpha.
    Rgba at(Vec2 m) const {
        const int x = static_cast<int>((m.x - box.x0) * kPixelsPerMetre);
        const int y = static_cast<int>((box.y1 - m.y) * kPixelsPerMetre);
        const uint32_t p = bitmap->pixels[static_cast<size_t>(y * bitmap->width + x)];
        return {((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, (p & 0xff) / 255.0f, (p >> 24) / 255.0f};
    }
};

// The picture at 60 pixels a metre, exactly the shape of its box.
Picture picture(std::string_view name, const art::MetreBox& box) {
    const Vec2 size = box.size();
    auto b = test::gameSprites().get(std::string(name), static_cast<int>(std::lround(size.x * kPixelsPerMetre)),
                                     static_cast<int>(std::lround(size.y * kPixelsPerMetre)));
    return {b, box};
}

float difference(Rgba a, Rgba b) {
    return std::fmax(std::fabs(a.r - b.r),
                     std::fmax(std::fabs(a.g - b.g), std::fmax(std::fabs(a.b - b.b), std::fabs(a.a - b.a))));
}

float luminance(Rgba c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST(VehicleArt, TheSideViewShowsTheBodyTheRunTurns) {
    for (const VehicleDef& v : kVehicles) {
        SCOPED_TRACE(std::string(v.id));
        const Picture side = picture(v.look.picture, art::sideViewBox(v));
        const Picture body = picture(v.look.bodyPicture, art::bodyBox(v));
        ASSERT_TRUE(side.bitmap && body.bitmap);
        // The driver's helmet and points of the body away from the wheels.
        const VehicleTuning& t = v.tuning;
        const Vec2 between{(t.frontWheel.x + t.backWheel.x) * 0.5f, t.hull[0].y + 0.3f};
        // The two pictures' pixels need not fall on the same grid: the nearest
        // match within a pixel counts.
        for (Vec2 m : {t.crashSensor, between, Vec2{between.x - 0.25f, between.y + 0.1f}}) {
            float best = 1.0f;
            for (float dx : {-1.0f, 0.0f, 1.0f})
                for (float dy : {-1.0f, 0.0f, 1.0f})
                    best =
                        std::fmin(best, difference(side.at(m + Vec2{dx, dy} * (1.0f / kPixelsPerMetre)), body.at(m)));
            EXPECT_LT(best, 0.15f) << "at " << m.x << ", " << m.y;
        }
    }
}

TEST(VehicleArt, TheDriversHelmetSitsOnTheCrashSensor) {
    for (const VehicleDef& v : kVehicles) {
        SCOPED_TRACE(std::string(v.id));
        const Picture body = picture(v.look.bodyPicture, art::bodyBox(v));
        const VehicleTuning& t = v.tuning;
        const Rgba helmet{v.look.helmet.r, v.look.helmet.g, v.look.helmet.b, 1};
        // Seen through a car's glass the helmet is tinted; in the open it is itself.
        const bool glazed = v.look.shape == VehicleShape::Hatchback || v.look.shape == VehicleShape::SportsCar;
        EXPECT_LT(difference(body.at(t.crashSensor), helmet), glazed ? 0.4f : 0.2f);
        // Above the sensor the picture ends: nothing sticks out past the top of
        // the sensor, which must be what touches the ground first upside down.
        const Vec2 over{t.crashSensor.x, t.crashSensor.y + t.crashRadius + 0.09f};
        EXPECT_LT(body.at(over).a, 0.5f) << "something is drawn above the crash sensor";
    }
}

TEST(VehicleArt, AWheelsTyreIsItsCollider) {
    for (const VehicleDef& v : kVehicles) {
        SCOPED_TRACE(std::string(v.id));
        const float half = art::wheelSize(v) * 0.5f;
        const Picture wheel = picture(v.look.wheelPicture, {-half, -half, half, half});
        const float r = v.tuning.wheelRadius;
        for (float a = 0.0f; a < 6.28f; a += 0.7f) {
            const Vec2 dir{std::cos(a), std::sin(a)};
            EXPECT_GT(wheel.at(dir * (r - 0.05f)).a, 0.95f) << "inside the tyre at " << a;
            EXPECT_LT(wheel.at(dir * (r + 0.058f)).a, 0.5f) << "past the rim at " << a;
        }
    }
}

// Every picture's edge is a dark ink line with a pale rim outside it: the
// ink reads against a light sky and snow, the rim against the dark moon.
TEST(VehicleArt, TheOutlineReadsOnLightAndDarkGround) {
    for (const VehicleDef& v : kVehicles) {
        SCOPED_TRACE(std::string(v.id));
        const Picture body = picture(v.look.bodyPicture, art::bodyBox(v));
        const Bitmap& b = *body.bitmap;
        const int y = static_cast<int>((body.box.y1 - v.tuning.hull[0].y - 0.25f) * kPixelsPerMetre);
        int x = 0;
        auto pixel = [&](int px) {
            const uint32_t p = b.pixels[static_cast<size_t>(y * b.width + px)];
            return Rgba{((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, (p & 0xff) / 255.0f,
                        (p >> 24) / 255.0f};
        };
        while (x < b.width && pixel(x).a < 0.1f) ++x;
        ASSERT_LT(x, b.width) << "an empty row";
        ASSERT_GT(x, 0) << "the picture is cut off at its edge";
        EXPECT_GT(luminance(pixel(x)), 0.8f) << "the pale rim comes first";
        bool ink = false;
        for (int i = x; i < x + 6 && i < b.width; ++i) ink |= pixel(i).a > 0.9f && luminance(pixel(i)) < 0.2f;
        EXPECT_TRUE(ink) << "then the dark ink";
    }
}

}  // namespace
}  // namespace rl
