// The stage cards as the player reads them: the chosen one ringed, owned
// ones ticked, locked ones under a lock with their price from the table of
// stages, and the shade over a dimmed card as round as the card.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "catalogue/stages.hpp"
#include "front_door.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"
#include "test_sprites.hpp"

namespace rl {
namespace {

struct StageList {
    test::TestEngine t;
    GameAssets assets;
    SceneObject* panel = nullptr;

    StageList() {
        t.engine.registerScene("Gameplay", [](Scene&) {});
        t.load("MainMenu", [&](Scene& s) { buildMainMenuScene(s, assets); });
        t.frames(30);
        EXPECT_TRUE(test::tap(t, "OnStagePress"));
        t.frames(2);
        panel = t.scene().find("StagePanel");
    }
    SceneObject* card(size_t j) { return panel->findPath(std::string(kStages[j].name)); }
    bool shows(size_t j, const char* mark) {
        SceneObject* o = card(j)->findPath(mark);
        return o != nullptr && o->showing();
    }
};

// What a card says of its stage: "chosen", "owned", "locked".
std::string looks(StageList& l, size_t j) {
    const bool ring = l.shows(j, "Chosen"), tick = l.shows(j, "Owned"), lock = l.shows(j, "Lock");
    const bool dim = l.shows(j, "Fade");
    if (ring && tick && !lock && !dim) return "chosen";
    if (!ring && tick && !lock && dim) return "owned";
    if (!ring && !tick && lock && dim) return "locked";
    return std::string("mixed:") + (ring ? " ring" : "") + (tick ? " tick" : "") + (lock ? " lock" : "") +
           (dim ? " dim" : "");
}

TEST(StageCards, TheChosenOwnedAndLockedStagesEachLookTheirOwn) {
    StageList l;
    EXPECT_EQ(looks(l, 0), "chosen");
    for (size_t j = 1; j < kStages.size(); ++j) {
        EXPECT_EQ(looks(l, j), "locked") << kStages[j].id;
        EXPECT_EQ(l.card(j)->findPath("Lock/Price")->get<UiText>()->text, std::to_string(kStages[j].price));
    }
    // Buying the moon chooses its card; the hills stay owned.
    const size_t moon = 3;
    ASSERT_EQ(kStages[moon].id, "moon");
    ASSERT_TRUE(test::tap(l.t, std::string(kStages[moon].cardHandler)));
    ASSERT_TRUE(test::tap(l.t, "OnPopupYesClick"));
    l.t.frames(1);
    EXPECT_EQ(looks(l, moon), "chosen");
    EXPECT_EQ(looks(l, 0), "owned");
    EXPECT_EQ(looks(l, 1), "locked");
    // Choosing the hills again leaves the moon owned, not locked.
    ASSERT_TRUE(test::tap(l.t, std::string(kStages[0].cardHandler)));
    l.t.frames(1);
    EXPECT_EQ(looks(l, 0), "chosen");
    EXPECT_EQ(looks(l, moon), "owned");
}

uint32_t pixel(SDL_Surface* s, Vec2 p) {
    return static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(p.y) * s->pitch / 4 + static_cast<size_t>(p.x)];
}
int difference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return d;
}

TEST(StageCards, TheShadeOverADimmedCardLeavesItsRoundedCornersClear) {
    StageList l;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        Renderer painter(sdl, l.t.log, test::gameSprites());
        painter.draw(l.t.scene());
    }
    // The desert's card, dimmed: just inside its box at a corner, outside the
    // rounded card, the menu's background shows as it does beside the box.
    const UiImage* picture = l.card(1)->findPath("Picture")->get<UiImage>();
    Rect box;
    for (const auto& group : buildDrawList(l.t.scene()).canvases)
        for (const DrawItem& it : group)
            if (it.component == picture) box = boxOf(it.transform, picture->size);
    ASSERT_GT(box.w, 100.0f);
    ASSERT_TRUE(l.shows(1, "Fade"));
    for (Vec2 corner : {Vec2{box.x + 3, box.y + 3}, Vec2{box.x + box.w - 4, box.y + box.h - 4}}) {
        const Vec2 beside{corner.x < box.x + 10 ? box.x - 5 : box.x + box.w + 4, corner.y};
        EXPECT_LT(difference(pixel(surface, corner), pixel(surface, beside)), 24)
            << "a corner of the card's box is darkened at " << corner.x << "," << corner.y;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace rl
