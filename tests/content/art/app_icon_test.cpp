#include "content/art/app_icon.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace rl {
namespace {

// A launcher cuts the icon to its own shape: the square must be filled to
// every edge, and the vehicle must be inside the middle circle that every
// such shape keeps (four fifths of the side across).
TEST(AppIcon, FillsItsSquareWithTheVehicleInTheMiddle) {
    for (const int size : {192, 512}) {
        SCOPED_TRACE(size);
        PixelImage img(size, size);
        img.clear();
        art::drawAppIcon(img);
        int reddish = 0, reddishOutside = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Rgba p = img.pixel(x, y);
                ASSERT_GT(p.a, 0.99f) << "a see-through pixel at " << x << "," << y;
                // The jeep's red body: nothing else in the picture is red.
                if (p.r > 0.6f && p.g < 0.45f && p.b < 0.45f) {
                    ++reddish;
                    const float dx = static_cast<float>(x) + 0.5f - size * 0.5f;
                    const float dy = static_cast<float>(y) + 0.5f - size * 0.5f;
                    if (std::sqrt(dx * dx + dy * dy) > size * 0.4f) ++reddishOutside;
                }
            }
        EXPECT_GT(reddish, size * size / 60) << "the vehicle is missing";
        EXPECT_EQ(reddishOutside, 0) << "the vehicle reaches past the middle circle";
    }
}

}  // namespace
}  // namespace rl
