// While a stop panel or the rescue offer is up, the pause control cannot be
// pressed: the panels cover it. Pausing under the crash offer once let the
// revive's continue run the game behind the PAUSED panel.

#include <gtest/gtest.h>

#include "front_door.hpp"
#include "live_run.hpp"
#include "run/ui_manager.hpp"

namespace rl {
namespace {

UIManager& hud(test::LiveRun& run) { return *run.t.scene().find("MAIN")->get<UIManager>(); }

TEST(PauseDuringStop, IsCoveredByTheCrashOfferAndTheRunGoesOnAfterTheRevive) {
    test::LiveRun run;
    ASSERT_TRUE(test::reachable(run.t, "OnPausePress"));
    run.crash();
    ASSERT_TRUE(run.fuel->watchAdPanel->showing());
    EXPECT_FALSE(test::reachable(run.t, "OnPausePress"));
    test::tapAt(run.t, test::onScreen(run.t.engine, "OnPausePress").rect.centre());
    EXPECT_FALSE(hud(run).pausePanel->showing());

    ASSERT_TRUE(test::tap(run.t, "OnWatchYes"));
    run.watchAdCountdown();
    ASSERT_TRUE(test::tap(run.t, "OnCloseAd"));
    run.t.frames(1);
    ASSERT_TRUE(run.fuel->revive->showing());
    EXPECT_FALSE(test::reachable(run.t, "OnPausePress"));
    ASSERT_TRUE(test::tap(run.t, "OnContinueClick"));
    EXPECT_FALSE(run.frozen());
    EXPECT_FALSE(hud(run).pausePanel->showing());
    EXPECT_TRUE(test::reachable(run.t, "OnPausePress"));
}

TEST(PauseDuringStop, IsCoveredByTheLowFuelPanels) {
    test::LiveRun run;
    run.runDry();
    ASSERT_TRUE(run.fuel->watchAdPanel->showing());
    EXPECT_FALSE(test::reachable(run.t, "OnPausePress"));
    ASSERT_TRUE(test::tap(run.t, "OnWatchNo"));
    ASSERT_TRUE(run.fuel->deathPanel->showing());
    EXPECT_FALSE(test::reachable(run.t, "OnPausePress"));
    EXPECT_TRUE(test::reachable(run.t, "OnReplay"));
}

}  // namespace
}  // namespace rl
