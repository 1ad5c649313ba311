/*
 * Checks how text is turned into cached pictures, by counting rasterisations, open fonts and bytes
 * rather than by timing. The first tests call a TextCache directly on a small software renderer,
 * so the effect of each request on the counters can be followed singly. Later ones build a scene
 * of labels, draw it through a Renderer and read the counters from the cache behind r.text().
 * Where only part of a run matters, a counter is stored first and compared afterwards. Scopes and
 * declaration order make each cache end before the SDL renderer it was given.
 */
#include "platform/render/sdl/text_cache.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/shown_later.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "test_engine.hpp"
#include "test_sprites.hpp"

namespace rl {
namespace {

// Members are initialised in the order they are declared, so the surface exists before the
// renderer that draws into it, and the destructor releases them the other way round. A cache made
// in a test body is a local, so it is already gone when this destructor runs.
struct TextCacheFixture : ::testing::Test {
    Log log{false};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~TextCacheFixture() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

TEST_F(TextCacheFixture, SameTextIsRasterisedOnce) {
    TextCache cache(renderer, log);
    const auto* a = cache.get("COINS 50000", 32, {1, 1, 1, 1}, true, TextAlign::Center);
    const auto* b = cache.get("COINS 50000", 32, {1, 1, 1, 1}, true, TextAlign::Center);
    ASSERT_NE(a, nullptr);
    // Equal pointers show that the second request got the stored picture itself and not an equal
    // one made afresh.
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.rasterisations(), 1);
    EXPECT_GT(a->width, 100);
    EXPECT_GT(a->height, 20);
}

// The count is traced step by step: "12" and "13" at size 32 make 2, "13" at size 40 makes 3, and
// the same in red makes 4. The last request differs only in alpha and must leave the count at 4.
TEST_F(TextCacheFixture, ChangedTextSizeOrColourIsRasterisedAgain) {
    TextCache cache(renderer, log);
    cache.get("12", 32, {1, 1, 1, 1}, true, TextAlign::Center);
    cache.get("13", 32, {1, 1, 1, 1}, true, TextAlign::Center);
    EXPECT_EQ(cache.rasterisations(), 2);
    cache.get("13", 40, {1, 1, 1, 1}, true, TextAlign::Center);
    cache.get("13", 40, {1, 0, 0, 1}, true, TextAlign::Center);
    EXPECT_EQ(cache.rasterisations(), 4);
    // Alpha is applied when drawing: a fading label is not rasterised again.
    cache.get("13", 40, {1, 0, 0, 0.3f}, true, TextAlign::Center);
    EXPECT_EQ(cache.rasterisations(), 4);
}

TEST_F(TextCacheFixture, EmptyTextDrawsNothing) {
    TextCache cache(renderer, log);
    EXPECT_EQ(cache.get("", 32, {1, 1, 1, 1}, true, TextAlign::Center), nullptr);
    EXPECT_EQ(cache.rasterisations(), 0);
}

TEST_F(TextCacheFixture, WithoutSdlTtfOneLogLineAndNoTextIsDrawn) {
    // Capturing has to start before the cache is built, because the failure to load the library is
    // logged during construction.
    log.setCapture(true);
    TextCache cache(renderer, log, "libridgeline-no-such-ttf.so.0");
    // This is an ASSERT because the next lines index the first captured line, which would be out
    // of range if nothing had been logged.
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].find("text: SDL_ttf failed to start"), std::string::npos) << log.captured()[0];
    EXPECT_NE(log.captured()[0].find("libridgeline-no-such-ttf.so.0"), std::string::npos) << log.captured()[0];
    EXPECT_EQ(cache.get("COINS 50000", 32, {1, 1, 1, 1}, true, TextAlign::Center), nullptr);
    EXPECT_EQ(cache.layout("12 M", 32, true), nullptr);
    // Without a font nothing can be measured, yet callers still get a usable answer: a size no
    // larger than the one asked for, and a line width of zero.
    EXPECT_LE(cache.fittingSize("COINS 50000", 32, true, 100.0f), 32);
    EXPECT_EQ(cache.lineWidth("COINS 50000", 32, true), 0.0f);
    EXPECT_EQ(cache.rasterisations(), 0);
    EXPECT_EQ(log.captured().size(), 1u) << "one line, not one per label";
}

TEST_F(TextCacheFixture, ClosingNewlineAddsNoLineButInnerNewlinesDo) {
    TextCache cache(renderer, log);
    // The height of a single line is the yardstick for the two checks below. The results are
    // dereferenced unchecked, so this test needs a working SDL_ttf.
    const int one = cache.get("DEATH", 32, {1, 1, 1, 1}, true, TextAlign::Center)->height;
    EXPECT_EQ(cache.get("DEATH\n", 32, {1, 1, 1, 1}, true, TextAlign::Center)->height, one);
    // Two lines need not be exactly twice as high as one, so one and a half times is enough: if
    // one line were 40 pixels high, the picture would have to be over 60.
    EXPECT_GT(cache.get("WATCH AD\nFOR FUEL", 32, {1, 1, 1, 1}, true, TextAlign::Center)->height, one * 3 / 2);
}

TEST_F(TextCacheFixture, UnusedPicturesAreDroppedAfterAWhile) {
    TextCache cache(renderer, log);
    // Asked for once, before the first endFrame, and never again, so its age grows with every pass
    // of the loop while "KEPT" is renewed in each frame.
    cache.get("1 M", 32, {1, 1, 1, 1}, true, TextAlign::Left);
    for (int i = 0; i < TextCache::kKeepFrames + 61; ++i) {
        cache.get("KEPT", 32, {1, 1, 1, 1}, true, TextAlign::Left);
        cache.endFrame();
    }
    // One entry left means both that the unused picture went and that the one in use stayed.
    EXPECT_EQ(cache.size(), 1u);
}

// Read-outs as the run's HUD shows them, and labels that are not read-outs.
struct Readouts {
    test::TestEngine t;
    // Both pointers refer to components owned by the scene inside t, so they are good only while
    // that scene is loaded. Tests write new text through them between draws.
    UiText* distance = nullptr;
    UiText* speed = nullptr;
    // No painter is ever added, so nothing drawn with this library can depend on sprite art.
    SpriteLibrary noSprites;
    Readouts() {
        t.load("HUD", [this](Scene& s) {
            SceneObject& canvas = s.addRoot("Canvas");
            canvas.add<Canvas>();
            // A light ground (a flat picture without a sprite), on which the dark rims show.
            SceneObject& ground = canvas.addChild("Ground");
            ground.setLocalPosition({640, 360, 0});
            auto& flat = ground.add<UiImage>();
            flat.size = {1280, 720};
            flat.color = {0.75f, 0.85f, 0.8f, 1};
            // Captures canvas by reference, so it may be used only inside this loading callback.
            // The returned pointer is kept for the two labels that tests change and dropped for
            // the others.
            auto label = [&](const char* name, Vec2 at, const char* text, float size, TextAlign align, bool outline,
                             Color color) {
                SceneObject& o = canvas.addChild(name);
                o.setLocalPosition({at.x, at.y, 0});
                auto& l = o.add<UiText>();
                l.text = text;
                l.fontSize = size;
                l.align = align;
                l.outline = outline;
                l.color = color;
                l.size = {600, 80};
                return &l;
            };
            distance =
                label("Distance", {640, 40}, "DISTANCE COVERED: 120M", 34, TextAlign::Center, true, {1, 1, 1, 1});
            speed = label("Speed", {640, 660}, "198 M/S", 26, TextAlign::Center, false, {1, 1, 1, 1});
            label("Coins", {1000, 120}, "55110", 40, TextAlign::Left, true, {1.0f, 0.85f, 0.2f, 1});
            label("Diamonds", {300, 200}, "12", 40, TextAlign::Right, true, {0.5f, 0.9f, 1.0f, 1});
            label("Goal", {640, 320}, "DISTANCE LEFT: 79M", 24, TextAlign::Center, true, {1, 1, 1, 0.6f});
            label("Title", {640, 480}, "GAME OVER", 48, TextAlign::Center, true, {1, 0.3f, 0.3f, 1});
        });
        // One frame is run before any test draws, so the Renderer is given a scene that has been
        // through an update.
        t.frames(1);
    }
};

// Owns a software renderer and the surface it draws into, so a test can read back the pixels of a
// finished frame. Declare it before the Renderer that uses it, so that it is destroyed after it.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t at(int x, int y) const {
        // The pitch is in bytes, so the row offset is added to a byte pointer before the cast, and
        // x then counts whole pixels. Coordinates are not checked.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    }
};

// A label made ahead keeps the size it fits at while the read-outs that
// change every frame come and go at more sizes than fonts stay open: the
// frame it shows measures nothing again, so it opens no font (a read of the
// font file) and rasterises nothing.
// Labels in use every frame (those made ahead) may fill more than the least
// budget; with a screen's worth allowed, a read-out's runs that a frame did
// not use stay, where before they were let go every frame and made again.
TEST_F(TextCacheFixture, LabelsInUseFillingTheLeastBudgetLeaveTheRunsBe) {
    TextCache cache(renderer, log);
    // Room for one 1920 by 1080 screen at four bytes a pixel, which is 8,294,400 bytes.
    cache.setBudget(1920u * 1080u * 4u);
    auto labelsInUse = [&] {
        // Adds up what the eight labels take as 32-bit pictures. The number at the end of each
        // text makes them eight separate entries.
        size_t bytes = 0;
        for (int i = 0; i < 8; ++i) {
            const auto* p =
                cache.get("WATCH AD TO REVIVE " + std::to_string(i), 72, {1, 1, 1, 1}, true, TextAlign::Center);
            if (p != nullptr) bytes += static_cast<size_t>(p->width) * static_cast<size_t>(p->height) * 4;
        }
        return bytes;
    };
    // If the labels fitted into the least budget, nothing would press on the run and the rest of
    // the test would prove nothing.
    ASSERT_GT(labelsInUse(), TextCache::kPictureBudgetBytes);
    ASSERT_NE(cache.run("7", 22, true), nullptr);
    cache.endFrame();
    const int made = cache.rasterisations();
    for (int frame = 0; frame < 30; ++frame) {
        // Only the labels are requested during these 30 frames. The run "7" goes unused, which is
        // what would get it dropped if the budget were too tight.
        labelsInUse();
        cache.endFrame();
    }
    ASSERT_NE(cache.run("7", 22, true), nullptr);
    EXPECT_EQ(cache.rasterisations(), made) << "the run and its digits stayed";
    EXPECT_LE(cache.pictureBytes(), cache.budget());
}

TEST(Readouts, ALabelMadeAheadOutlivesReadoutsThatChangeEveryFrame) {
    test::TestEngine t;
    std::vector<UiText*> readouts;
    SceneObject* later = nullptr;
    t.load("S", [&](Scene& s) {
        SceneObject& canvas = s.addRoot("Canvas");
        canvas.add<Canvas>();
        for (int i = 0; i < 4; ++i) {
            SceneObject& o = canvas.addChild("Readout" + std::to_string(i));
            o.setLocalPosition({640, 80.0f + 120 * i, 0});
            UiText& r = o.add<UiText>();
            r.size = {1200, 100};
            readouts.push_back(&r);
        }
        later = &canvas.addChild("Later");
        later->setLocalPosition({640, 600, 0});
        later->add<ShownLater>();
        auto& label = later->add<UiText>();
        label.text = "WATCH AD TO REVIVE?";
        // At a size none of the read-outs has.
        label.fontSize = 60;
        label.size = {1200, 90};
        // The label stays inactive while the read-outs churn, so whatever is ready for it when it
        // is shown was made ahead through ShownLater.
        later->setActive(false);
    });
    t.frames(1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner scope destroys the Renderer before the SDL renderer and surface are released
        // below.
        Renderer r(sdl, t.log, test::gameSprites());
        int frame = 0;
        auto draw = [&] {
            for (size_t i = 0; i < readouts.size(); ++i) {
                // With four read-outs the numbers never repeat between frames: frame 2 shows 8, 9,
                // 10 and 11, and frame 3 starts at 12.
                readouts[i]->text = "DISTANCE COVERED: " + std::to_string(frame * 4 + static_cast<int>(i)) + "M";
                // Sizes run from 16 to 45 and are spread over the read-outs: frame 0 uses 16, 21,
                // 26 and 31. None reaches the label's 60.
                readouts[i]->fontSize = static_cast<float>(16 + (frame + 5 * static_cast<int>(i)) % 30);
            }
            ++frame;
            r.draw(*t.engine.scene());
        };
        // Draws at least 60 frames, then goes on until nothing waits to be made ahead, giving up
        // at 300. The assertion after it tells a finished queue from a loop that ran out.
        for (int i = 0; i < 300 && (i < 60 || r.aheadWaiting() > 0); ++i) draw();
        ASSERT_EQ(r.aheadWaiting(), 0);
        // Over a thousand new read-outs' measures a second.
        for (int i = 0; i < 1500; ++i) draw();
        EXPECT_LE(r.text().openFonts(), TextCache::kMaxFonts);
        const int opened = r.text().fontsOpened(), rasterised = r.text().rasterisations();
        later->setActive(true);
        // Empty read-outs draw no text, so anything opened or rasterised in the next frame is due
        // to the label. The frame is drawn directly, because draw() would fill the texts in again.
        for (UiText* readout : readouts) readout->text.clear();
        r.draw(*t.engine.scene());
        EXPECT_EQ(r.text().fontsOpened(), opened) << "the label was measured again";
        EXPECT_EQ(r.text().rasterisations(), rasterised);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST(Readouts, AReadoutChangingEveryFrameRasterisesEachDigitOnce) {
    Readouts hud;
    Target target;
    Renderer r(target.renderer, hud.t.log, hud.noSprites);
    r.draw(*hud.t.engine.scene());
    // Everything the first frame needed, fixed labels included, is counted here and left out of
    // the bound below.
    const int first = r.text().rasterisations();
    for (int metres = 0; metres < 1000; ++metres) {
        // Going from 0 to 999 brings every digit into the number and changes its length from one
        // to three digits. The speed wraps at 240 and still shows all ten digits.
        hud.distance->text = "DISTANCE COVERED: " + std::to_string(metres) + "M";
        hud.speed->text = std::to_string(metres % 240) + " M/S";
        r.draw(*hud.t.engine.scene());
    }
    // Whatever digits the first frame lacked, once each in the two sizes
    // (fill and rim for the outlined one): nothing per frame.
    EXPECT_LE(r.text().rasterisations() - first, 2 * 10 + 10);
    EXPECT_LE(r.text().pictureBytes(), TextCache::kPictureBudgetBytes);
    EXPECT_LE(r.text().openFonts(), TextCache::kMaxFonts);
}

TEST(Readouts, ReadoutsFromRunsLookAsReadoutsMadeWhole) {
    Readouts hud;
    Target runs, whole;
    Renderer a(runs.renderer, hud.t.log, hud.noSprites);
    Renderer b(whole.renderer, hud.t.log, hud.noSprites);
    // Switched off before the first draw, so b never holds a read-out put together from runs and
    // can serve as the standard for a.
    b.text().setComposeReadouts(false);
    for (Renderer* r : {&a, &b}) r->draw(*hud.t.engine.scene());
    // The same pixels up to rounding, but where a glyph inside a run lands a
    // pixel from where the whole line put it (a run starts on a whole pixel,
    // a glyph inside the line may not): there the colour lies between the
    // whole picture's colours within a pixel.
    auto channel = [](uint32_t p, int shift) { return static_cast<int>((p >> shift) & 255); };
    int differing = 0, unexplained = 0, inked = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const uint32_t p = runs.at(x, y), q = whole.at(x, y);
            // The corner pixel shows only the flat ground, so any pixel unlike it belongs to a
            // label.
            inked += q != whole.at(0, 0);
            bool same = true, between = true;
            for (int shift : {0, 8, 16}) {
                same = same && std::abs(channel(p, shift) - channel(q, shift)) <= 2;
                int lo = 255, hi = 0;
                // Finds the darkest and brightest value of this channel among the pixel and its
                // eight neighbours in the whole picture. Clamping repeats the edge pixels at the
                // border.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int v = channel(whole.at(std::clamp(x + dx, 0, 1279), std::clamp(y + dy, 0, 719)), shift);
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                    }
                between = between && channel(p, shift) >= lo - 3 && channel(p, shift) <= hi + 3;
            }
            differing += !same;
            unexplained += !between;
        }
    ASSERT_GT(inked, 20000) << "the labels were drawn";
    // At most one text pixel in fifty may differ: with 30,000 inked pixels, fewer than 600. The
    // check below allows no pixel outside its neighbours' range.
    EXPECT_LT(differing, inked / 50) << "of " << inked << " pixels of text";
    EXPECT_EQ(unexplained, 0);
}

}  // namespace
}  // namespace rl
