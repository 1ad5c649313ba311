// A tuning screen or settings panel reopened while it is still closing stays
// open: the earlier close's delayed hide does not win over the later open.
// The closing screen fades out fast, so the control that reopens it can be
// pressed again well before its 0.3 s hide comes due.

#include <gtest/gtest.h>

#include "front_door.hpp"
#include "menus/main_menu_manager.hpp"
#include "platform/ui/anim_controller.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct Screen {
    const char* name;
    const char* open;    // handler of the control that opens it
    const char* close;   // handler of its back control
    const char* inside;  // a control on it
    Ref<SceneObject> MainMenuManager::*object;
};

class Reopen : public ::testing::TestWithParam<Screen> {};

TEST_P(Reopen, WithinItsClosingDelayKeepsItOpen) {
    const Screen& c = GetParam();
    test::TestEngine t;
    GameAssets assets;
    t.engine.registerScene("Gameplay", [](Scene&) {});
    t.load("MainMenu", [&](Scene& s) { buildMainMenuScene(s, assets); });
    t.frames(30);
    MainMenuManager* menu = t.scene().getAll<MainMenuManager>().front();
    SceneObject* screen = menu->*c.object;

    ASSERT_TRUE(test::tap(t, c.open));
    t.frames(30);
    ASSERT_TRUE(test::tap(t, c.close));
    // Wait until the control that opens it can be pressed again, well inside the 0.3 s.
    int waited = 1;
    while (!test::reachable(t, c.open) && waited < 17) t.frames(1), ++waited;
    ASSERT_LT(waited, 17) << "the screen's fade-out left its opener covered";
    ASSERT_TRUE(test::tap(t, c.open));
    t.frames(60);  // long past the first close's hide

    EXPECT_TRUE(screen->showing()) << "reopened after " << waited << " frames";
    EXPECT_TRUE(test::reachable(t, c.inside));

    // A close after that still closes it, 0.3 s on.
    ASSERT_TRUE(test::tap(t, c.close));
    t.frames(17);
    EXPECT_TRUE(screen->showing());
    t.frames(2);
    EXPECT_FALSE(screen->showing());
}

INSTANTIATE_TEST_SUITE_P(Screens, Reopen,
                         ::testing::Values(Screen{"Tuning", "OnTuningClick", "OnTuningBackClick", "OnBuyEngineClick",
                                                  &MainMenuManager::TuningScreen},
                                           Screen{"Settings", "OnSettingsClick", "OnSettingsBack", "OnTurnMusicOff",
                                                  &MainMenuManager::SettingsPanel}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rl
