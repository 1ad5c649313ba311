// --screenshot draws at the --window size, headless too, so that phone-shaped
// screens can be captured.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "run_binary.hpp"

namespace rl {
namespace {

struct Size {
    int w, h;
};

class ScreenshotSize : public ::testing::TestWithParam<Size> {};

TEST_P(ScreenshotSize, IsTheWindowSize) {
    const Size want = GetParam();
    test::TempDir dir;
    const auto png = dir / "shot.png";
    const std::string window = std::to_string(want.w) + "x" + std::to_string(want.h);
    const auto r = test::runRidgeline({"--headless", "--data-dir", (dir / "data").string(), "--scene", "MainMenu",
                                       "--frames", "30", "--window", window, "--screenshot", png.string()},
                                      dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    SDL_Surface* shot = IMG_Load(png.string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, want.w);
    EXPECT_EQ(shot->h, want.h);
    SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenshotSize,
                         ::testing::Values(Size{1280, 720}, Size{720, 1280}, Size{1170, 2532}, Size{2400, 1080},
                                           Size{800, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
}  // namespace rl
