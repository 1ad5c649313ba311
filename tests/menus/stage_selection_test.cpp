/*
 * Opens the stage list from the main menu and checks which cards are locked, dimmed or playable,
 * and what buying and choosing do to the store. Each test starts from a StageMenu, which fills the
 * store, loads the scene and presses the stage control, so the list has already begun when the
 * test body runs. From there presses go by handler name: a card's fade handler chooses an owned
 * stage or offers a locked one, and its play control starts the run.
 */
#include <gtest/gtest.h>

#include "front_door.hpp"
#include "menus/stage_selection.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct StageMenu {
    test::TestEngine t;
    GameAssets assets;
    StageSelection* stages = nullptr;

    explicit StageMenu(std::function<void(PrefsStore&)> prepare = {}) {
        // Must come before the load, so that the menu and the list find the prepared diamonds,
        // owned stages and chosen stage when they begin.
        if (prepare) prepare(t.prefs);
        t.engine.registerScene("Gameplay", [](Scene&) {});
        t.load("MainMenu", [this](Scene& s) { buildMainMenuScene(s, assets); });
        stages = t.scene().getAll<StageSelection>().front();
        t.frames(1);
        // The list begins when its panel first shows.
        EXPECT_TRUE(test::tap(t, "OnStagePress"));
        t.frames(1);
    }
    // Counts the cards under a shade; a highlighted card has its shade off and its play area on.
    int dimmed() {
        int n = 0;
        for (SceneObject* f : stages->fades) n += f->activeSelf();
        return n;
    }
    int playing() {
        int n = 0;
        for (SceneObject* p : stages->playAreas) n += p->activeSelf();
        return n;
    }
    std::string popupText() { return stages->buyPanel->getInChildren<UiText>()->text; }
    ::testing::AssertionResult tap(const char* handler) { return test::tap(t, handler); }
};

TEST(StageList, FirstRunHasEveryLockAndOnlyHillsChosen) {
    StageMenu m;
    for (SceneObject* lock : m.stages->locks) EXPECT_TRUE(lock->activeSelf());
    EXPECT_FALSE(m.stages->fades[0]->activeSelf());
    EXPECT_EQ(m.dimmed(), 6);
    EXPECT_EQ(m.playing(), 1);
    EXPECT_TRUE(m.stages->playAreas[0]->activeSelf());
}

TEST(StageList, BuyingTheMoonHighlightsItButKeepsTheChosenStage) {
    StageMenu m;
    ASSERT_TRUE(m.tap("OnMoonFadeClick"));
    EXPECT_TRUE(m.stages->buyPanel->activeSelf());
    EXPECT_EQ(m.popupText(), "DO YOU WANT TO PURCHASE THE MOON FOR 4 DIAMONDS?");
    EXPECT_FALSE(test::reachable(m.t, "OnHillsClick")) << "the popup covers the list";
    ASSERT_TRUE(m.tap("OnPopupYesClick"));
    EXPECT_EQ(m.t.prefs.GetInt(key::moon), 1);
    // The hills have no lock, so locks runs one index behind the other two lists: the moon is
    // locks[2] but fades[3] and playAreas[3].
    EXPECT_FALSE(m.stages->locks[2]->activeSelf());
    EXPECT_FALSE(m.stages->fades[3]->activeSelf());
    EXPECT_TRUE(m.stages->playAreas[3]->activeSelf());
    // The first-run 12 diamonds less the price of 4.
    EXPECT_EQ(m.t.prefs.GetInt(key::diamonds), 8);
    EXPECT_FALSE(m.stages->buyPanel->activeSelf());
    // The highlight and the stored choice differ here: buying moves the highlight to the moon, but
    // the store still names the hills.
    EXPECT_EQ(m.t.prefs.GetString(key::stage), "hills");
}

TEST(StageList, FourDiamondsAreEnoughAndThreeAreNot) {
    // The snow stage costs 4: the first balance is spent to 0, the second is refused and stays at
    // 3.
    for (int diamonds : {4, 3}) {
        StageMenu m([diamonds](PrefsStore& p) { p.SetInt(key::diamonds, diamonds); });
        ASSERT_TRUE(m.tap("OnSnowFadeClick"));
        ASSERT_TRUE(m.tap("OnPopupYesClick"));
        if (diamonds == 4) {
            EXPECT_EQ(m.t.prefs.GetInt(key::snow), 1);
            EXPECT_EQ(m.t.prefs.GetInt(key::diamonds), 0);
        } else {
            EXPECT_EQ(m.popupText(), "INSUFFICIENT BALANCE");
            EXPECT_TRUE(m.stages->buyPanel->activeSelf());
            EXPECT_EQ(m.t.prefs.GetInt(key::snow), 0);
            EXPECT_EQ(m.t.prefs.GetInt(key::diamonds), 3);
            ASSERT_TRUE(m.tap("OnPopupNoClick"));
            EXPECT_FALSE(m.stages->buyPanel->activeSelf());
        }
    }
}

TEST(StageList, TappingAnOwnedCardChoosesItAndItsPlayControlStartsTheRun) {
    StageMenu m([](PrefsStore& p) { p.SetInt(key::desert, 1); });
    EXPECT_FALSE(m.stages->locks[0]->activeSelf());
    // The first press on an owned card only chooses it. The run needs a second press, on the play
    // control this uncovers.
    ASSERT_TRUE(m.tap("OnDesertFadeClick"));
    EXPECT_EQ(m.t.prefs.GetString(key::stage), "desert");
    EXPECT_EQ(m.t.engine.activeSceneName(), "MainMenu");
    EXPECT_FALSE(test::reachable(m.t, "OnHillsClick")) << "only the chosen card has a play control";
    ASSERT_TRUE(m.tap("OnDesertClick"));
    // One frame past the second that a start takes.
    m.t.frames(61);
    EXPECT_EQ(m.t.engine.activeSceneName(), "Gameplay");
}

// The popup covers the cards, so a card cannot be tapped while it is open and
// a tapped hills card leaves no YES to press.
TEST(StageList, WhileThePopupIsOpenNoCardCanBeTapped) {
    // The road is owned and chosen, which leaves the hills dimmed, so that their fade control is
    // there to be pressed once the popup has closed.
    StageMenu m([](PrefsStore& p) { p.SetString(key::stage, "road"), p.SetInt(key::road, 1); });
    ASSERT_TRUE(m.tap("OnDesertFadeClick"));  // locked: the purchase popup
    EXPECT_FALSE(test::reachable(m.t, "OnHillsFadeClick"));
    EXPECT_FALSE(test::reachable(m.t, "OnVehiclePress"));
    ASSERT_TRUE(m.tap("OnPopupNoClick"));
    EXPECT_FALSE(m.stages->buyPanel->activeSelf());
    ASSERT_TRUE(m.tap("OnHillsFadeClick"));
    EXPECT_EQ(m.stages->buy, "hills");
    EXPECT_EQ(m.t.prefs.GetString(key::stage), "hills");
    EXPECT_FALSE(test::reachable(m.t, "OnPopupYesClick"));
    // Still the first-run balance: neither NO nor choosing the hills charged for the desert that
    // was offered.
    EXPECT_EQ(m.t.prefs.GetInt(key::diamonds), 12);
}

TEST(StageList, AnUnknownStoredStageHighlightsNoCard) {
    StageMenu m([](PrefsStore& p) { p.SetString(key::stage, "mars"); });
    // The name matches no card, so none gets a play area. The locks go by ownership and are all
    // shown, as on a first run.
    EXPECT_EQ(m.playing(), 0);
    for (SceneObject* lock : m.stages->locks) EXPECT_TRUE(lock->activeSelf());
}

}  // namespace
}  // namespace rl
