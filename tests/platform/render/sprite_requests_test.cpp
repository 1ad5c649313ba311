// The pictures listed for a frame are the ones the renderer asks the sprite
// library for when it draws that frame: a window painting them ahead while its
// renderer starts then draws its first frame without painting any.

#include "platform/render/sprite_requests.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/art/sprite_art.hpp"
#include "content/sound/sound_bank.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/sdl/video.hpp"
#include "platform/ui/ui_image.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct Case {
    const char* scene;
    void (*build)(Scene&, const GameAssets&);
    int width, height;
    int frames;  // played before the frame drawn
};

TEST(SpriteRequests, AFramePaintedAheadDrawsWithoutPaintingMore) {
    const Case cases[] = {
        {"Gameplay", buildGameplayScene, 1280, 720, 1},  // a run's first frame
        {"Gameplay", buildGameplayScene, 2400, 1080, 90}, {"Gameplay", buildGameplayScene, 1024, 768, 1},
        {"MainMenu", buildMainMenuScene, 2560, 1080, 1},  {"MainMenu", buildMainMenuScene, 1024, 768, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        test::TestEngine t;
        const SoundBank sounds(false);
        GameAssets assets;
        assets.sounds = &sounds;
        t.engine.setWindowSize(c.width, c.height);
        t.load(c.scene, [&](Scene& s) { c.build(s, assets); });
        t.frames(c.frames);

        SpriteLibrary library;
        registerGameSprites(library);
        const Scene& scene = t.scene();
        const std::vector<SpriteRequest> wanted =
            spriteRequestsOf(buildDrawList(scene), fitCanvas(c.width, c.height, scene.canvasSize()));
        ASSERT_FALSE(wanted.empty());
        library.paintAhead(wanted);
        auto video = Video::openOffscreen(t.log, library, c.width, c.height);
        ASSERT_NE(video, nullptr);
        video->render(t.scene());
        // Each listed once, and nothing painted beyond the list.
        EXPECT_EQ(library.paintedWhenAsked(), static_cast<int>(wanted.size()));

        // Drawn with nothing painted ahead, the frame paints the same, each
        // once (the renderer may go on to paint what comes into sight apart).
        SpriteLibrary fresh;
        registerGameSprites(fresh);
        auto second = Video::openOffscreen(t.log, fresh, c.width, c.height);
        ASSERT_NE(second, nullptr);
        second->render(t.scene());
        second->render(t.scene());
        EXPECT_EQ(fresh.paintedWhenAsked(), static_cast<int>(wanted.size()));
    }
}

// What does not show is not painted: a faded-out image, an emptied gauge and
// a picture-less rectangle ask for nothing; a shown one asks at its pixel size.
TEST(SpriteRequests, OnlyImagesThatShowAPictureAskForOne) {
    UiImage shown, faded, emptied, plain;
    shown.sprite = faded.sprite = emptied.sprite = {"coin"};
    shown.size = faded.size = emptied.size = plain.size = {40, 30};
    faded.color.a = 0.0f;
    emptied.fillMethod = FillMethod::Horizontal;
    emptied.setFillAmount(0.0f);
    auto item = [](const UiImage& im) {
        DrawItem it;
        it.kind = DrawItem::Kind::Image;
        it.component = &im;
        it.baseScale = 1.5f;
        return it;
    };
    const CanvasFit fit = fitCanvas(2560, 1440);  // two output pixels a canvas pixel
    const auto r = spriteRequestOf(item(shown), fit);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, (SpriteRequest{"coin", 120, 90}));
    EXPECT_FALSE(spriteRequestOf(item(faded), fit).has_value());
    EXPECT_FALSE(spriteRequestOf(item(emptied), fit).has_value());
    EXPECT_FALSE(spriteRequestOf(item(plain), fit).has_value());
}

// A world picture is out of sight only when no part of it, however turned,
// reaches the canvas on the output; what is out of sight asks for nothing.
TEST(SpriteRequests, AWorldPictureWhollyOffTheCanvasIsOutOfSight) {
    UiImage im;
    im.sprite = {"prop_pine"};
    im.size = {1, 4};  // local units, 40 x 160 output pixels at 40 a unit
    const CanvasFit fit = fitCanvas(1280, 720);
    struct Case {
        const char* what;
        float x, y, degrees;
        bool out;
    };
    const Case cases[] = {
        {"on the canvas", 640, 360, 0, false},
        {"half over the right edge", 1290, 360, 0, false},
        {"a screen to the right", 2560, 360, 0, true},
        {"just past the right edge", 1280 + 101 + 1, 360, 0, true},
        {"above the top, its foot just in", 640, -70, 0, false},
        {"well above the top", 640, -200, 0, true},
        {"lying down beside the left edge, its tip in", -70, 360, 90, false},
        {"lying down, well left", -200, 360, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float t = degToRad(c.degrees), k = 40.0f;
        DrawItem it;
        it.kind = DrawItem::Kind::Image;
        it.component = &im;
        it.world = true;
        it.transform = {k * std::cos(t), -k * std::sin(t), k * std::sin(t), k * std::cos(t), c.x, c.y};
        it.baseScale = k;
        EXPECT_EQ(outOfSight(it, fit), c.out);
        DrawList list;
        list.world.push_back(it);
        EXPECT_EQ(spriteRequestsOf(list, fit).empty(), c.out);
    }
}

}  // namespace
}  // namespace rl
