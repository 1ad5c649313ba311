/*
 * Drives the in-run display through its on-screen buttons and the back keys, and checks the
 * panels, the time scale and the active scene. HudRun registers the menu scene, loads the gameplay
 * scene and steps one frame before a test looks at anything. Pausing sets the time scale to 0, and
 * each way out of the pause has to bring it back to 1.
 */
#include <gtest/gtest.h>

#include "front_door.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "run/ui_manager.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"
#include "vehicle/player_state.hpp"

namespace rl {
namespace {

struct HudRun {
    test::TestEngine t;
    GameAssets assets;
    UIManager* ui = nullptr;

    HudRun() {
        t.engine.registerScene("MainMenu", [this](Scene& s) { buildMainMenuScene(s, assets); });
        t.engine.time().setTimeScale(0.0f);  // a freeze left from a run before
        t.load("Gameplay", [this](Scene& s) { buildGameplayScene(s, assets); });
        t.frames(1);
        // Belongs to the scene just loaded, so it must not be used after a test switches or
        // reloads the scene.
        ui = t.scene().find("MAIN")->get<UIManager>();
    }
};

TEST(Hud, EveryRunStartsWithTimeRunningAndShowsTheStoredBalances) {
    HudRun run;
    EXPECT_EQ(run.t.engine.time().timeScale(), 1.0f);
    EXPECT_EQ(run.ui->coinText->text, "50000");
    EXPECT_EQ(run.ui->diamondText->text, "12");
    // Changed in the store only: the label must pick it up within a frame and show a negative
    // balance as it is, not as zero.
    run.t.prefs.SetInt(key::coins, -35);
    run.t.frames(1);
    EXPECT_EQ(run.ui->coinText->text, "-35");
    EXPECT_FALSE(run.ui->pausePanel->activeSelf());
    EXPECT_TRUE(run.ui->pauseBtn->activeSelf());
    EXPECT_FALSE(run.ui->playBtn->activeSelf());
}

TEST(Hud, PauseFreezesAndResumeRuns) {
    HudRun run;
    auto* player = run.t.scene().find("MAIN")->get<PlayerState>();
    ASSERT_TRUE(test::tap(run.t, "OnPausePress"));
    EXPECT_EQ(run.t.engine.time().timeScale(), 0.0f);
    EXPECT_TRUE(run.ui->pausePanel->activeSelf());
    EXPECT_TRUE(run.ui->playBtn->activeSelf());
    EXPECT_FALSE(run.ui->pauseBtn->activeSelf());
    EXPECT_FALSE(player->playState);
    ASSERT_TRUE(test::tap(run.t, "OnResumePress"));
    EXPECT_EQ(run.t.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(run.ui->pausePanel->activeSelf());
    EXPECT_TRUE(player->playState);
}

TEST(Hud, TheBackKeyWhilePausedLeavesForTheMenuWithTimeRunning) {
    // Each key needs its own run, since the first press already leaves the scene.
    for (Key k : {Key::Escape, Key::Backspace}) {
        HudRun run;
        ASSERT_TRUE(test::tap(run.t, "OnPausePress"));
        run.t.engine.input().press(k);
        run.t.frames(1);
        EXPECT_EQ(run.t.engine.activeSceneName(), "MainMenu");
        EXPECT_EQ(run.t.engine.time().timeScale(), 1.0f);
    }
}

TEST(Hud, ReplayLoadsAFreshRunOfTheSameScene) {
    HudRun run;
    // A marker that the scene builder does not make. The scene name is the same before and after a
    // replay, so only its absence proves that the scene was built anew.
    run.t.scene().addRoot("OnlyInTheOldRun");
    ASSERT_TRUE(test::tap(run.t, "OnPausePress"));
    ASSERT_TRUE(test::tap(run.t, "OnReplay"));
    run.t.frames(2);
    EXPECT_EQ(run.t.engine.activeSceneName(), "Gameplay");
    EXPECT_EQ(run.t.scene().find("OnlyInTheOldRun"), nullptr);
    EXPECT_EQ(run.t.engine.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace rl
