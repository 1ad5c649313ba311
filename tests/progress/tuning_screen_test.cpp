// The tuning screen through the screen itself: a buy button at the top level
// or above cannot be pressed, and a press at its centre buys nothing.

#include <gtest/gtest.h>

#include <cstdint>

#include "front_door.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// The main menu with the tuning screen opened by a tap, on a store with
// `engine` as the stored engine level and plenty of coins.
struct OpenTuning {
    test::TestEngine t;
    GameAssets assets;

    explicit OpenTuning(int32_t engine) {
        t.prefs.SetInt(key::coins, 100000);
        t.prefs.SetInt(key::engine, engine);
        t.engine.registerScene("Gameplay", [](Scene&) {});
        t.load("MainMenu", [&](Scene& s) { buildMainMenuScene(s, assets); });
        t.frames(30);
        EXPECT_TRUE(test::tap(t, "OnTuningClick"));
        t.frames(30);
    }
};

TEST(TuningScreen, AtTheTopLevelOrAboveTheBuyButtonSellsNothing) {
    for (int32_t stored : {14, 15, 99, INT32_MAX}) {
        OpenTuning m(stored);
        EXPECT_FALSE(test::reachable(m.t, "OnBuyEngineClick")) << stored;
        test::tapAt(m.t, test::onScreen(m.t.engine, "OnBuyEngineClick").rect.centre());
        EXPECT_EQ(m.t.prefs.GetInt(key::engine), stored);
        EXPECT_EQ(m.t.prefs.GetInt(key::coins), 100000) << stored;
        // The other upgrades still sell.
        EXPECT_TRUE(test::tap(m.t, "OnBuyFuelClick")) << stored;
        EXPECT_EQ(m.t.prefs.GetInt(key::fuel), 1);
        EXPECT_EQ(m.t.prefs.GetInt(key::coins), 99000);
    }
}

TEST(TuningScreen, TheLastLevelIsSoldOnceThenTheButtonGoesOff) {
    OpenTuning m(13);
    EXPECT_TRUE(test::tap(m.t, "OnBuyEngineClick"));
    EXPECT_EQ(m.t.prefs.GetInt(key::engine), 14);
    EXPECT_EQ(m.t.prefs.GetInt(key::coins), 99000);
    EXPECT_FALSE(test::reachable(m.t, "OnBuyEngineClick"));
    test::tapAt(m.t, test::onScreen(m.t.engine, "OnBuyEngineClick").rect.centre());
    EXPECT_EQ(m.t.prefs.GetInt(key::engine), 14);
    EXPECT_EQ(m.t.prefs.GetInt(key::coins), 99000);
}

}  // namespace
}  // namespace rl
