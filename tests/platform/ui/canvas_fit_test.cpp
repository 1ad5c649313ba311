/*
 * Checks how an output size in pixels becomes a canvas rectangle and a canvas size, and how points
 * pass between window points, output pixels and canvas pixels. A table of sizes feeds two tests,
 * one for the rectangle and one for the mapping of its corners and some points in both directions.
 * The expected numbers hold the rule: the canvas is never smaller than its reference size, grows
 * along one axis to suit the screen, and leaves bars once a landscape screen is wider than 2.4:1
 * or squarer than 4:3.
 */
#include "platform/ui/canvas_fit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rl {
namespace {

struct FitCase {
    int w, h;
    int x, y, cw, ch;        // expected canvas rectangle, output pixels
    float canvasW, canvasH;  // expected canvas size, canvas pixels
};

class CanvasFitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFitTable, FillsTheScreenOrCentresBetweenBars) {
    const FitCase c = GetParam();
    const CanvasFit f = fitCanvas(c.w, c.h);
    EXPECT_EQ(f.x, c.x);
    EXPECT_EQ(f.y, c.y);
    EXPECT_EQ(f.w, c.cw);
    EXPECT_EQ(f.h, c.ch);
    EXPECT_NEAR(f.canvas.x, c.canvasW, 0.5f);
    EXPECT_NEAR(f.canvas.y, c.canvasH, 0.5f);
    // Strictly taller than wide: the square 1000x1000 case counts as landscape.
    EXPECT_EQ(f.portrait, c.h > c.w);
    // Inside the output, touching it on at least one axis.
    EXPECT_LE(f.x + f.w, c.w);
    EXPECT_LE(f.y + f.h, c.h);
    EXPECT_TRUE(f.w == c.w || f.h == c.h);
    // The reference canvas always fits whole.
    const Vec2 ref = referenceCanvas(f.portrait);
    EXPECT_GE(f.canvas.x, ref.x - 1e-3f);
    EXPECT_GE(f.canvas.y, ref.y - 1e-3f);
}

TEST_P(CanvasFitTable, CornersMapToTheCanvasCornersAndBack) {
    const FitCase c = GetParam();
    const CanvasFit f = fitCanvas(c.w, c.h);
    const Vec2 tl = outputToCanvas(f, {static_cast<float>(f.x), static_cast<float>(f.y)});
    const Vec2 br = outputToCanvas(f, {static_cast<float>(f.x + f.w), static_cast<float>(f.y + f.h)});
    EXPECT_NEAR(tl.x, 0.0f, 1e-3f);
    EXPECT_NEAR(tl.y, 0.0f, 1e-3f);
    // The far corner gets a wider tolerance than the near one, whose expected value is zero.
    EXPECT_NEAR(br.x, f.canvas.x, 1e-2f);
    EXPECT_NEAR(br.y, f.canvas.y, 1e-2f);
    // These are canvas pixels and need not lie on the canvas: x = 1279.5 is far off an upright
    // canvas 720 wide. The round trip must still return it, so neither conversion may clamp.
    for (Vec2 p : {Vec2{0, 0}, Vec2{640, 360}, Vec2{1279.5f, 0.25f}, Vec2{17.3f, 700.9f}}) {
        const Vec2 back = outputToCanvas(f, canvasToOutput(f, p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

// The scale is the smaller of the two ratios to the reference. For 2400x1080 that is 1080/720 =
// 1.5, giving a canvas 2400/1.5 = 1600 wide. For 3840x1080 the width stops at 1080 * 2.4 = 2592,
// leaving (3840 - 2592)/2 = 624 on either side.
INSTANTIATE_TEST_SUITE_P(Sizes, CanvasFitTable,
                         ::testing::Values(FitCase{1280, 720, 0, 0, 1280, 720, 1280, 720},       // exact
                                           FitCase{1920, 1080, 0, 0, 1920, 1080, 1280, 720},     // same shape, larger
                                           FitCase{2400, 1080, 0, 0, 2400, 1080, 1600, 720},     // 20:9 phone: wider
                                           FitCase{2560, 1080, 0, 0, 2560, 1080, 1706.7f, 720},  // 21:9: wider still
                                           FitCase{1024, 768, 0, 0, 1024, 768, 1280, 960},       // 4:3 tablet: taller
                                           FitCase{1281, 721, 0, 0, 1281, 721, 1280, 720.4f},    // odd, nearly 16:9
                                           FitCase{3840, 1080, 624, 0, 2592, 1080, 1728, 720},  // 32:9: bars past 2.4:1
                                           FitCase{1000, 1000, 0, 125, 1000, 750, 1280, 960},   // square: bars past 4:3
                                           FitCase{641, 200, 80, 0, 480, 200, 1728, 720},       // very wide and small
                                           FitCase{333, 777, 0, 0, 333, 777, 720, 1680},        // upright phone
                                           FitCase{720, 1280, 0, 0, 720, 1280, 720, 1280}),     // upright 16:9
                         [](const auto& info) {
                             // GoogleTest needs names that are unique and made of letters, digits
                             // and underscores, so the same size can't be listed twice.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(CanvasFit, BarsMapOutsideTheCanvas) {
    const CanvasFit f = fitCanvas(1000, 1000);
    // The canvas covers y from 125 to 875 here at a scale of 1000/1280 = 0.78125, so y = 10 maps
    // to (10 - 125)/0.78125 = -147.2.
    EXPECT_LT(outputToCanvas(f, {500, 10}).y, 0.0f);
    EXPECT_GT(outputToCanvas(f, {500, 990}).y, f.canvas.y);
}

TEST(CanvasFit, MinimisedWindowGivesAnEmptyRectangleWithoutDividingByZero) {
    const CanvasFit f = fitCanvas(0, 0);
    EXPECT_EQ(f.w, 0);
    EXPECT_EQ(f.h, 0);
    const Vec2 p = outputToCanvas(f, {10, 10});
    // Only finiteness is asked for; with no area, no particular point would be right.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(CanvasFit, HiDpiWindowPointsBecomeOutputPixels) {
    // A 1280x720-point window drawn at 2560x1440 pixels: the mouse at the
    // middle of the window is the middle of the canvas.
    const Vec2 out = windowToOutput({640, 360}, 1280, 720, 2560, 1440);
    EXPECT_FLOAT_EQ(out.x, 1280.0f);
    EXPECT_FLOAT_EQ(out.y, 720.0f);
    const Vec2 c = outputToCanvas(fitCanvas(2560, 1440), out);
    EXPECT_NEAR(c.x, 640.0f, 1e-3f);
    EXPECT_NEAR(c.y, 360.0f, 1e-3f);
}

}  // namespace
}  // namespace rl
