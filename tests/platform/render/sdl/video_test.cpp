// The headless picture: a small scene drawn by the offscreen Video.

#include "platform/render/sdl/video.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "test_sprites.hpp"

#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "content/art/sprite_art.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/polygon_shape.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// Loads a saved picture and converts it to one known pixel format, so reading does not depend on
// how the file stores its colours. If loading or converting fails, s stays null, and at() must not
// be called then.
struct Shot {
    SDL_Surface* s = nullptr;
    explicit Shot(const std::filesystem::path& p) {
        SDL_Surface* raw = IMG_Load(p.string().c_str());
        if (raw != nullptr) s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        // SDL accepts null here, so a failed load needs no branch of its own.
        SDL_FreeSurface(raw);
    }
    ~Shot() { SDL_FreeSurface(s); }
    uint32_t at(int x, int y) const {
        // The pitch is divided by four to count in pixels, and the mask drops alpha, so expected
        // colours are written as plain 0xRRGGBB.
        return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
    }
};

// The process id keeps test processes running side by side from overwriting each other's files,
// and the name does so for tests within one process.
std::filesystem::path tempPng(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("ridgeline_") + name + "_" + std::to_string(::getpid()) + ".png");
}

TEST(OffscreenVideo, ScreenshotOfASmallSceneIsFullSizeAndDrawn) {
    test::TestEngine t;
    t.load("T", [](Scene& s) {
        SceneObject& cam = s.addRoot("Camera");
        auto& c = cam.add<Camera>();
        c.background = {0.2f, 0.4f, 0.8f, 1.0f};
        // At this scale the 2 m square is 80 pixels wide, so the pixel checked at (840, 280) lies
        // in its middle, well away from the edges.
        c.pixelsPerMetre = 40.0f;
        // A red 2 m square centred 5 m right and 2 m up of the camera.
        SceneObject& box = s.addRoot("Box");
        box.setPosition({5, 2, 0});
        auto& p = box.add<PolygonShape>();
        p.color = {1, 0, 0, 1};
        p.setPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
        SceneObject& canvas = s.addRoot("Canvas");
        canvas.add<Canvas>();
        SceneObject& panel = canvas.addChild("Panel");
        panel.setLocalPosition({300, 500, 0});
        panel.add<UiPanel>().size = {400, 200};
        SceneObject& coin = panel.addChild("Coin");
        coin.add<UiImage>().sprite = {"coin"};
        SceneObject& label = canvas.addChild("Label");
        label.setLocalPosition({900, 600, 0});
        label.add<UiText>().text = "HELLO";
        // A plain green rectangle in the top-left corner.
        SceneObject& rect = canvas.addChild("Rect");
        rect.setLocalPosition({50, 50, 0});
        auto& im = rect.add<UiImage>();
        im.size = {60, 60};
        im.color = {0, 1, 0, 1};
    });
    t.frames(2);
    auto video = Video::openOffscreen(t.log, test::gameSprites());
    ASSERT_NE(video, nullptr);
    const auto file = tempPng("shot");
    ASSERT_TRUE(video->saveScreenshot(t.scene(), file));
    Shot shot(file);
    // Removed as soon as it is loaded and before the checks, so a failing assertion leaves no file
    // behind.
    std::filesystem::remove(file);
    ASSERT_NE(shot.s, nullptr);
    EXPECT_EQ(shot.s->w, 1280);
    EXPECT_EQ(shot.s->h, 720);

    EXPECT_EQ(shot.at(840, 280), 0xff0000u);  // world (5, 2) -> canvas (640 + 200, 360 - 80)
    EXPECT_EQ(shot.at(50, 50), 0x00ff00u);
    EXPECT_NE(shot.at(300, 500), shot.at(1200, 100));  // the coin on its card against the sky

    // Takes every seventh pixel, 183 by 103 of them, and drops the low four bits of each channel
    // so that slight shading does not count as a new colour. A blank or nearly flat picture would
    // fall short of ten.
    std::set<uint32_t> colours;
    for (int y = 0; y < 720; y += 7)
        for (int x = 0; x < 1280; x += 7) colours.insert(shot.at(x, y) & 0xf0f0f0);
    EXPECT_GE(colours.size(), 10u);
}

TEST(OffscreenVideo, UnwritableScreenshotIsReportedAsFailure) {
    test::TestEngine t;
    t.load("T", [](Scene& s) { s.addRoot("Camera").add<Camera>(); });
    t.frames(1);
    auto video = Video::openOffscreen(t.log, test::gameSprites());
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->saveScreenshot(t.scene(), "/nonexistent-dir/shot.png"));
    // Must be an assertion that stops the test, since back() on an empty log is undefined.
    ASSERT_FALSE(t.log.captured().empty());
    EXPECT_NE(t.log.captured().back().find("screenshot"), std::string::npos);
}

TEST(OffscreenVideo, SceneWithoutCameraStillDrawsItsCanvas) {
    test::TestEngine t;
    t.load("T", [](Scene& s) {
        SceneObject& canvas = s.addRoot("Canvas");
        canvas.add<Canvas>();
        SceneObject& rect = canvas.addChild("Rect");
        rect.setLocalPosition({640, 360, 0});
        auto& im = rect.add<UiImage>();
        // Only the colour is set, so the rectangle keeps its default size. The check reads its
        // centre, which does not depend on that size.
        im.color = {1, 1, 0, 1};
    });
    t.frames(1);
    auto video = Video::openOffscreen(t.log, test::gameSprites());
    const auto file = tempPng("nocam");
    ASSERT_TRUE(video->saveScreenshot(t.scene(), file));
    Shot shot(file);
    std::filesystem::remove(file);
    EXPECT_EQ(shot.at(640, 360), 0xffff00u);
}

}  // namespace
}  // namespace rl
