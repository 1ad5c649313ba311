// The purchase questions as the player reads them: each wraps onto lines in
// its popup at the popup's own type size instead of shrinking onto one line.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "catalogue/stages.hpp"
#include "catalogue/vehicles.hpp"
#include "front_door.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
#include "test_engine.hpp"
#include "test_sprites.hpp"

namespace rl {
namespace {

// The main menu with a software renderer that paints into memory, so text is really rasterised
// without a window. Members are initialised in the order declared, and that order matters: the
// renderer needs the surface, and the painter needs the renderer and the engine's log.
struct Menu {
    test::TestEngine t;
    GameAssets assets;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Renderer painter{sdl, t.log, test::gameSprites()};

    Menu() {
        registerGameScenes(t.engine, assets);
        t.engine.loadScene(kMainMenuScene);
        t.frames(30);
    }
    ~Menu() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // The popup must be in the loaded scene with a Question child that carries a UiText, since
    // each lookup is dereferenced directly.
    UiText& question(const char* popup) { return *t.scene().find(popup)->findPath("Question")->get<UiText>(); }
};

// How the label was laid out when drawn: the text as rasterised, and its size.
struct Drawn {
    int lines = 0, pixelSize = 0;
    bool rasterisedSo = false;
};

// Draws the scene, then asks the painter for the label's wrapped text with the same size and box,
// and compares rasterisation counts to tie that answer to the picture. A draw that finds all its
// text already rasterised gives rasterisedSo false, so each call needs text not drawn before.
Drawn drawn(Menu& m, UiText& label) {
    const int before = m.painter.text().rasterisations();
    m.painter.draw(m.t.scene());
    // Rounded here but truncated in the tests' comparison: a font size of 24.6 would ask for 25
    // and be compared with 24, so the popup's size should be whole.
    const int px = static_cast<int>(std::lround(label.fontSize));
    const auto& w = m.painter.wrapped(label, px, label.size);
    Drawn d;
    // Line breaks separate lines, so two of them make three lines, and a text without any counts
    // as one.
    d.lines = static_cast<int>(std::count(w.text.begin(), w.text.end(), '\n')) + 1;
    d.pixelSize = w.pixelSize;
    // Asking for that picture again makes nothing new: it is what was drawn.
    const int after = m.painter.text().rasterisations();
    m.painter.text().get(w.text, w.pixelSize, label.color, label.outline, label.align);
    d.rasterisedSo = after > before && m.painter.text().rasterisations() == after;
    return d;
}

TEST(PopupText, EveryVehicleQuestionWrapsAtThePopupsOwnSize) {
    Menu m;
    // Starts at 1 because the arrow is tapped before each check, so the first pass already stands
    // on the second vehicle.
    for (int i = 1; i < kVehicleCount; ++i) {
        const VehicleDef& v = kVehicles[static_cast<size_t>(i)];
        SCOPED_TRACE(std::string(v.id));
        ASSERT_TRUE(test::tap(m.t, "OnRightArrowClick"));
        ASSERT_TRUE(test::tap(m.t, "HighlightedLockClick"));
        m.t.frames(1);
        UiText& q = m.question("BuyPopup");
        // Shows that the carousel and the index are still in step before anything is measured.
        ASSERT_EQ(q.text, v.prompt);
        const Drawn d = drawn(m, q);
        EXPECT_TRUE(d.rasterisedSo);
        EXPECT_GE(d.lines, 2) << "too long for one line of the popup";
        EXPECT_LE(d.lines, 4);
        EXPECT_EQ(d.pixelSize, static_cast<int>(q.fontSize)) << "at its own size, not shrunk";
        // Closes the popup so that the next pass can press the arrow again.
        ASSERT_TRUE(test::tap(m.t, "OnNoClick"));
    }
}

TEST(PopupText, EveryStageQuestionAndTheRefusalWrapAtThePopupsOwnSize) {
    Menu m;
    ASSERT_TRUE(test::tap(m.t, "OnStagePress"));
    m.t.frames(2);
    for (size_t j = 1; j < kStages.size(); ++j) {
        SCOPED_TRACE(std::string(kStages[j].id));
        ASSERT_TRUE(test::tap(m.t, std::string(kStages[j].cardHandler)));
        m.t.frames(1);
        UiText& q = m.question("StageBuyPopup");
        const Drawn d = drawn(m, q);
        EXPECT_TRUE(d.rasterisedSo);
        EXPECT_GE(d.lines, 2);
        EXPECT_EQ(d.pixelSize, static_cast<int>(q.fontSize));
        ASSERT_TRUE(test::tap(m.t, "OnPopupNoClick"));
    }
    // The refusal is short: one line, full size.
    m.t.prefs.SetInt(key::diamonds, 0);
    // With no diamonds the yes press is refused, and the refusal replaces the question in the same
    // label, which makes it new text for drawn().
    ASSERT_TRUE(test::tap(m.t, std::string(kStages[1].cardHandler)));
    ASSERT_TRUE(test::tap(m.t, "OnPopupYesClick"));
    UiText& q = m.question("StageBuyPopup");
    ASSERT_EQ(q.text, "INSUFFICIENT BALANCE");
    const Drawn d = drawn(m, q);
    EXPECT_TRUE(d.rasterisedSo);
    EXPECT_EQ(d.lines, 1);
    EXPECT_EQ(d.pixelSize, static_cast<int>(q.fontSize));
}

}  // namespace
}  // namespace rl
