#include <gtest/gtest.h>

#include "menus/main_menu_manager.hpp"
#include "menus/stage_selection.hpp"
#include "platform/ui_text.hpp"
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
        if (prepare) prepare(t.prefs);
        t.engine.registerScene("Gameplay", [](Scene&) {});
        t.load("MainMenu", [this](Scene& s) { buildMainMenuScene(s, assets); });
        stages = t.scene().getAll<StageSelection>().front();
        t.frames(1);
        // The list begins when its panel first shows.
        t.scene().getAll<MainMenuManager>().front()->OnStagePress();
        t.frames(1);
    }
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
    m.stages->OnFadeClick(3);
    EXPECT_TRUE(m.stages->buyPanel->activeSelf());
    EXPECT_EQ(m.popupText(), "DO YOU WANT TO PURCHASE THE MOON FOR 4 DIAMONDS?");
    m.stages->OnPopupYesClick();
    EXPECT_EQ(m.t.prefs.GetInt("moon"), 1);
    EXPECT_FALSE(m.stages->locks[2]->activeSelf());
    EXPECT_FALSE(m.stages->fades[3]->activeSelf());
    EXPECT_TRUE(m.stages->playAreas[3]->activeSelf());
    EXPECT_EQ(m.t.prefs.GetInt("diamonds"), 8);
    EXPECT_FALSE(m.stages->buyPanel->activeSelf());
    EXPECT_EQ(m.t.prefs.GetString("stage"), "hills");
}

TEST(StageList, FourDiamondsAreEnoughAndThreeAreNot) {
    for (int diamonds : {4, 3}) {
        StageMenu m([diamonds](PrefsStore& p) { p.SetInt("diamonds", diamonds); });
        m.stages->OnFadeClick(6);
        m.stages->OnPopupYesClick();
        if (diamonds == 4) {
            EXPECT_EQ(m.t.prefs.GetInt("snow"), 1);
            EXPECT_EQ(m.t.prefs.GetInt("diamonds"), 0);
        } else {
            EXPECT_EQ(m.popupText(), "INSUFFICIENT BALANCE");
            EXPECT_TRUE(m.stages->buyPanel->activeSelf());
            EXPECT_EQ(m.t.prefs.GetInt("snow"), 0);
            EXPECT_EQ(m.t.prefs.GetInt("diamonds"), 3);
        }
    }
}

TEST(StageList, TappingAnOwnedCardChoosesItAndItsPlayControlStartsTheRun) {
    StageMenu m([](PrefsStore& p) { p.SetInt("desert", 1); });
    EXPECT_FALSE(m.stages->locks[0]->activeSelf());
    m.stages->OnFadeClick(1);
    EXPECT_EQ(m.t.prefs.GetString("stage"), "desert");
    EXPECT_EQ(m.t.engine.activeSceneName(), "MainMenu");
    m.stages->OnPlayClick(1);
    m.t.frames(61);
    EXPECT_EQ(m.t.engine.activeSceneName(), "Gameplay");
}

TEST(StageList, AfterTappingHillsTheYesButtonBuysNothing) {
    StageMenu m;
    m.stages->OnFadeClick(0);
    m.stages->OnPopupYesClick();
    EXPECT_EQ(m.t.prefs.GetInt("diamonds"), 12);
}

TEST(StageList, AnUnknownStoredStageHighlightsNoCard) {
    StageMenu m([](PrefsStore& p) { p.SetString("stage", "mars"); });
    EXPECT_EQ(m.playing(), 0);
    for (SceneObject* lock : m.stages->locks) EXPECT_TRUE(lock->activeSelf());
}

}  // namespace
}  // namespace rl
