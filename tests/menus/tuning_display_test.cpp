// The tuning screen's read-outs as the player sees them: the coin balance on
// the screen itself, and MAX instead of the price on an upgrade at the top.

#include <gtest/gtest.h>

#include <string>

#include "front_door.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_router.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct Tuning {
    test::TestEngine t;
    GameAssets assets;
    SceneObject* screen = nullptr;

    explicit Tuning(int fuelLevel) {
        t.prefs.SetInt(key::fuel, fuelLevel);
        t.engine.registerScene("Gameplay", [](Scene&) {});
        t.load("MainMenu", [&](Scene& s) { buildMainMenuScene(s, assets); });
        t.frames(30);
        EXPECT_TRUE(test::tap(t, "OnTuningClick"));
        t.frames(20);
        screen = t.scene().find("TuningScreen");
    }
    std::string text(const char* path) { return screen->findPath(path)->get<UiText>()->text; }
    bool shows(const char* path) { return screen->findPath(path)->showing(); }
};

TEST(TuningDisplay, TheBalanceShowsOnTheScreenAndFollowsAPurchase) {
    Tuning s(0);
    EXPECT_EQ(s.text("Coins"), "50000");
    UiButton* buy = s.screen->findPath("EngineBuy")->get<UiButton>();
    ASSERT_TRUE(UiRouter::target(s.t.scene(), *buy).reachable);
    test::tapAt(s.t, UiRouter::target(s.t.scene(), *buy).rect.centre());
    s.t.frames(1);
    EXPECT_EQ(s.t.prefs.GetInt(key::engine), 1);
    EXPECT_EQ(s.text("Coins"), "49000");
}

TEST(TuningDisplay, AnUpgradeAtTheTopReadsMaxInsteadOfItsPrice) {
    struct Case {
        int stored;
        const char* label;
        bool coin;
    };
    for (const Case& c :
         {Case{0, "1000", true}, Case{13, "1000", true}, Case{14, "MAX", false}, Case{20, "MAX", false}}) {
        SCOPED_TRACE(c.stored);
        Tuning s(c.stored);
        EXPECT_EQ(s.text("FuelBuy/Label"), c.label);
        EXPECT_EQ(s.shows("FuelBuy/Coin"), c.coin);
        EXPECT_EQ(s.text("EngineBuy/Label"), "1000") << "the others keep their price";
    }
    // Bought up to the top through the screen, the price turns to MAX at once.
    Tuning s(13);
    UiButton* buy = s.screen->findPath("FuelBuy")->get<UiButton>();
    test::tapAt(s.t, UiRouter::target(s.t.scene(), *buy).rect.centre());
    s.t.frames(1);
    EXPECT_EQ(s.t.prefs.GetInt(key::fuel), 14);
    EXPECT_EQ(s.text("FuelBuy/Label"), "MAX");
    EXPECT_FALSE(buy->interactable);
}

}  // namespace
}  // namespace rl
