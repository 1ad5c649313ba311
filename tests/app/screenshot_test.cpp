// --screenshot draws at the --window size, headless too, so that phone-shaped
// screens can be captured.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/options.hpp"
#include "run_binary.hpp"

namespace rl {
namespace {

struct Size {
    int w, h;
};

// Has no setup of its own; it ties the size parameter to the tests below.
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
    // The size is read from the finished file, not from what the game says it drew. The surface
    // belongs to this test, which frees it at the end.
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
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so the "x" form fits: 1280x720.
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// SDL2_image is loaded at the first screenshot; one that will not do (here
// a stand-in without its functions, found first) fails the screenshot as an
// unwritable file does.
TEST(Screenshot, WithoutAUsableSdlImageFailsWithItsMessageAndExitCode) {
    test::TempDir dir;
    const auto png = dir / "shot.png";
    // Tells a variable that was not set from one set to nothing, and keeps a copy, because the
    // pointer from getenv may not survive the setenv below.
    std::optional<std::string> oldPath;
    if (const char* p = std::getenv("LD_LIBRARY_PATH")) oldPath = p;
    // Meant for the game's process, which inherits it. The loader of this process read the
    // variable at its own start.
    setenv("LD_LIBRARY_PATH", RIDGELINE_STAND_IN_IMAGE_DIR, 1);
    const auto r = test::runRidgeline({"--headless", "--data-dir", (dir / "data").string(), "--scene", "MainMenu",
                                       "--frames", "3", "--screenshot", png.string()},
                                      dir);
    // Put back before the checks, so that programs started by later tests find their libraries as
    // usual.
    if (oldPath)
        setenv("LD_LIBRARY_PATH", oldPath->c_str(), 1);
    else
        unsetenv("LD_LIBRARY_PATH");
    EXPECT_EQ(r.exitCode, kExitOutput) << r.err;
    EXPECT_NE(r.err.find("screenshot: cannot encode " + png.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("IMG_SavePNG_RW"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ridgeline: could not write screenshot"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace rl
