/*
 * Checks the arithmetic that trims a scaled texture copy to a screen rectangle, and the test that
 * tells whether a copy needs trimming. A table feeds clipScaledCopy a source and a destination;
 * what comes back is the visible part of both, or nothing when no whole pixel would show. The
 * inputs are plain rectangles, so no renderer is needed.
 */
#include "platform/render/copy_clip.hpp"

#include <gtest/gtest.h>

namespace rl {
namespace {

TEST(CopyClip, ACopyIsCutInProportionToWhatShows) {
    const PixelRect screen{0, 0, 1280, 720};
    struct Case {
        const char* what;
        PixelRect source;
        Rect dest;
        std::optional<ClippedCopy> expected;
    };
    // Source edges are rounded and the size is their difference. In the four-edge case the
    // vertical scale is 1080/400 = 2.7: the top is 180/2.7 = 66.7, so 67, the bottom 900/2.7 =
    // 333.3, so 333, and the height 266. In the sliver case both edges round to 10, so the start
    // steps back to 9 to leave one pixel.
    const Case cases[] = {
        {"twice the size, 100 px off the left",
         {0, 0, 400, 100},
         {-100, 10, 800, 200},
         ClippedCopy{{50, 0, 350, 100}, {0, 10, 700, 200}}},
        {"off the right and the bottom",
         {0, 0, 400, 100},
         {1000, 600, 800, 200},
         ClippedCopy{{0, 0, 140, 60}, {1000, 600, 280, 120}}},
        {"over all four edges, three times the size",
         {0, 0, 600, 400},
         {-320, -180, 1920, 1080},
         ClippedCopy{{100, 67, 400, 266}, {0, 0, 1280, 720}}},
        {"a part of the texture keeps its offset",
         {100, 20, 200, 50},
         {-200, 0, 800, 200},
         ClippedCopy{{150, 20, 150, 50}, {0, 0, 600, 200}}},
        {"placed as SDL places it: truncated towards zero",
         {0, 0, 100, 100},
         {-0.9f, 5.7f, 200.9f, 1000.5f},
         ClippedCopy{{0, 0, 100, 72}, {0, 5, 200, 715}}},
        {"wholly outside", {0, 0, 100, 100}, {1300, 0, 200, 200}, std::nullopt},
        {"touching the edge from outside", {0, 0, 100, 100}, {-200, 0, 200, 200}, std::nullopt},
        {"too thin to place", {0, 0, 100, 100}, {10, 10, 0.6f, 200}, std::nullopt},
        {"a sliver still takes a whole source pixel",
         {0, 0, 10, 10},
         {-999, 0, 1000, 100},
         ClippedCopy{{9, 0, 1, 10}, {0, 0, 1, 100}}},
    };
    for (const Case& c : cases) {
        const auto got = clipScaledCopy(c.source, c.dest, screen);
        // Must stop the test on a mismatch: the lines below dereference both optionals.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (!got) continue;
        EXPECT_EQ(got->source, c.expected->source) << c.what;
        EXPECT_EQ(got->dest, c.expected->dest) << c.what;
    }
}

TEST(CopyClip, OnlyCopiesReachingOutsideNeedCutting) {
    const PixelRect canvas{100, 0, 1080, 720};  // bars left and right
    EXPECT_FALSE(reachesOutside({100, 0, 1080, 720}, canvas));
    // Truncated, this spans 100 to 1179, inside the canvas's right edge at 1180.
    EXPECT_FALSE(reachesOutside({100.9f, 0.5f, 1079.9f, 719.9f}, canvas)) << "as SDL truncates it, it fits";
    EXPECT_TRUE(reachesOutside({99.0f, 0, 20, 20}, canvas));
    EXPECT_TRUE(reachesOutside({1170, 0, 20, 20}, canvas));
    EXPECT_TRUE(reachesOutside({500, 710, 20, 20}, canvas));
}

}  // namespace
}  // namespace rl
