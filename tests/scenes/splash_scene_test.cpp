/*
 * Runs the splash scene frame by frame to check when its continue control appears, where a press
 * is taken and that a tap leads to the main menu. A second test saves a picture of the scene and
 * counts its colours to tell a drawn screen from a blank one. The fixture registers the menu
 * before it loads the splash, so the tap has a scene to go to.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "test_sprites.hpp"

#include <filesystem>
#include <set>

#include <unistd.h>

#include "platform/render/sdl/video.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_router.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct SplashFixture : ::testing::Test {
    test::TestEngine t;
    GameAssets assets;
    void SetUp() override {
        t.engine.registerScene("MainMenu", [this](Scene& s) { buildMainMenuScene(s, assets); });
        t.load("Splash", [this](Scene& s) { buildSplashScene(s, assets); });
    }
};

TEST_F(SplashFixture, ContinueShowsAfterThreeSecondsAndATapLeads) {
    t.frames(2);
    EXPECT_FALSE(t.scene().find("ContinueButton")->showing());
    EXPECT_FALSE(t.scene().find("TouchPanel")->showing());
    EXPECT_EQ(UiRouter::hitTest(t.scene(), {640, 360}), nullptr);  // nothing to press yet
    // Makes 181 frames in all, just past three seconds at 60 frames a second.
    t.frames(179);
    EXPECT_TRUE(t.scene().find("ContinueButton")->showing());
    EXPECT_TRUE(t.scene().find("TouchPanel")->showing());
    t.frames(1);
    EXPECT_FALSE(t.scene().find("Loading")->showing());
    // Anywhere on the screen leads on; on the button it is the button.
    UiButton* onButton = UiRouter::hitTest(t.scene(), {640, 585});
    ASSERT_NE(onButton, nullptr);
    EXPECT_EQ(&onButton->object(), t.scene().find("ContinueButton"));
    ASSERT_NE(UiRouter::hitTest(t.scene(), {100, 100}), nullptr);
    // Both events are queued before one frame runs, so that single frame must handle the whole tap
    // and the scene change.
    t.engine.input().pointer({PointerEvent::Kind::Down, 0, {100, 100}});
    t.engine.input().pointer({PointerEvent::Kind::Up, 0, {100, 100}});
    t.frames(1);
    EXPECT_EQ(t.engine.activeSceneName(), "MainMenu");
}

TEST_F(SplashFixture, ScreenshotLooksDrawn) {
    t.frames(200);
    auto video = Video::openOffscreen(t.log, test::gameSprites());
    ASSERT_NE(video, nullptr);
    // The process id keeps test processes running side by side from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("ridgeline_splash_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(video->saveScreenshot(t.scene(), file));
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    std::filesystem::remove(file);
    ASSERT_NE(raw, nullptr);
    // Gives every pixel 32 bits, which the uint32_t reads below rely on, whatever format the PNG
    // loaded as.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    // Only the top four bits of each channel count, so 0x123456 becomes 0x103050 and near shades
    // merge into one.
    std::set<uint32_t> colours;
    for (int y = 0; y < s->h; y += 5)
        for (int x = 0; x < s->w; x += 5)
            colours.insert(static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xf0f0f0);
    SDL_FreeSurface(s);
    EXPECT_GE(colours.size(), 60u);
}

}  // namespace
}  // namespace rl
