#include "content/art/app_icon.hpp"

#include <cmath>

#include "content/art/scenery.hpp"
#include "content/art/vehicles.hpp"

namespace rl::art {

using namespace shape;

namespace {

// Paints `picture` (premultiplied, as PixelImage keeps it) with its top-left
// corner at `at`, sampled between its pixels so that a turned copy stays smooth.
Paint pictureAt(const PixelImage& picture, Vec2 at) {
    return [&picture, at](float x, float y) {
        const float fx = x - at.x - 0.5f, fy = y - at.y - 0.5f;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
        Rgba sum{0, 0, 0, 0};
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int px = x0 + i, py = y0 + j;
                if (px < 0 || py < 0 || px >= picture.width() || py >= picture.height()) continue;
                const float w = (i ? tx : 1.0f - tx) * (j ? ty : 1.0f - ty);
                const Rgba p = picture.pixel(px, py);
                sum = {sum.r + p.r * w, sum.g + p.g * w, sum.b + p.b * w, sum.a + p.a * w};
            }
        if (sum.a <= 1e-4f) return Rgba{0, 0, 0, 0};
        return Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a};
    };
}

}  // namespace

void drawAppIcon(PixelImage& img) {
    const float S = img.w() < img.h() ? img.w() : img.h();
    sky(img, hex(0x2E8FE8), hex(0x74C8FF), hex(0xFFE4B0));
    sun(img, {S * 0.72f, S * 0.3f}, S * 0.1f);
    cloud(img, {S * 0.28f, S * 0.24f}, S * 0.09f, 0.95f);
    hillLayer(img, ridge(S * 0.6f, S * 0.06f, S * 0.9f, 0.4f, 0.3f), hex(0x9FC8E8), hex(0xC9E2F2), 0);
    // The ridge the jeep climbs: a steady slope up to the right.
    const auto slope = [S](float x) { return S * 0.78f - (x - S * 0.5f) * 0.22f; };
    hillLayer(img, slope, hex(0x6CCB4A), hex(0x3C9A37), S * 0.02f);

    // The carousel's side view of the first vehicle, tilted up the slope.
    const float vw = S * 0.7f, vh = vw * 0.62f;
    PixelImage jeep(static_cast<int>(std::lround(vw)), static_cast<int>(std::lround(vh)));
    jeep.clear();
    for (const NamedArt& view : vehicleViews()) {
        view.draw(jeep);
        break;
    }
    const Vec2 at{S * 0.5f - vw * 0.5f, slope(S * 0.5f) - vh * 0.82f};
    const Vec2 pivot{S * 0.5f, slope(S * 0.5f)};
    const float tilt = -std::atan(0.22f);
    const Shape where = rotate(roundedRect(at.x, at.y, at.x + vw, at.y + vh, 0), pivot, tilt);
    const Paint picture = pictureAt(jeep, at);
    const float c = std::cos(-tilt), s = std::sin(-tilt);
    img.fill(where, [&](float x, float y) {
        // Turned back into the picture's own frame.
        const float dx = x - pivot.x, dy = y - pivot.y;
        return picture(pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c);
    });
}

}  // namespace rl::art
