/*
 * Builds the real main menu scene in a test engine, presses its controls by handler name or by
 * position, and checks what shows and what is stored. Apart from the last test, which makes a
 * small scene of its own, the tests start from a Menu, which fills the preference store first and
 * then loads the scene. A press is often followed by some frames, because screens begin, fade and
 * close over time. At 60 frames a second the frame counts bracket the delays from both sides.
 */
#include <gtest/gtest.h>

#include "front_door.hpp"
#include "menus/main_menu_manager.hpp"
#include "menus/music.hpp"
#include "menus/settings_panel.hpp"
#include "menus/vehicle_selection.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "progress/tuning_screen.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// The pointers lead into the scene the constructor loaded. A test that enters the menu again
// therefore asks only through the engine afterwards, by handler name.
struct Menu {
    test::TestEngine t;
    GameAssets assets;
    MainMenuManager* menu = nullptr;
    VehicleSelection* carousel = nullptr;
    TuningScreen* tuning = nullptr;
    SettingsPanel* settings = nullptr;

    // The store is filled before the scene is loaded, so the menu sees those values from its first
    // frame. A key that prepare leaves alone keeps its first-run value, such as 50000 coins and 12
    // diamonds.
    explicit Menu(std::function<void(PrefsStore&)> prepare = {}) {
        if (prepare) prepare(t.prefs);
        t.engine.registerScene("Gameplay", [](Scene&) {});
        // The builder keeps this and reaches assets through it, and entering the menu again needs
        // it once more, so a Menu must not be copied or moved.
        t.load("MainMenu", [this](Scene& s) { buildMainMenuScene(s, assets); });
        menu = t.scene().getAll<MainMenuManager>().front();
        carousel = t.scene().getAll<VehicleSelection>().front();
        tuning = t.scene().getAll<TuningScreen>().front();
        settings = t.scene().getAll<SettingsPanel>().front();
        t.frames(1);
    }
    // The same label carries the purchase question and, after a refusal, INSUFFICIENT BALANCE.
    std::string popupText() { return carousel->buyPopup->getInChildren<UiText>()->text; }
    ::testing::AssertionResult tap(const char* handler) { return test::tap(t, handler); }
    // Counts the active bars without regard to their position, so 3 does not say that they are the
    // first three.
    int litBars(std::vector<Ref<SceneObject>>& bars) {
        int n = 0;
        for (SceneObject* b : bars) n += b->activeSelf();
        return n;
    }
};

TEST(MainMenu, EnteringShowsTheCarouselWithEverythingElseClosed) {
    Menu m;
    EXPECT_TRUE(m.menu->VehiclePanel->activeSelf());
    EXPECT_FALSE(m.menu->StagePanel->activeSelf());
    EXPECT_FALSE(m.menu->SettingsPanel->activeSelf());
    EXPECT_FALSE(m.menu->TuningScreen->activeSelf());
    EXPECT_EQ(m.menu->HomeScreen->get<AnimController>()->triggerCount("FadeIn"), 1);
    EXPECT_EQ(m.menu->coinsVal->get<UiText>()->text, "50000");
    EXPECT_EQ(m.menu->DiamondsVal->get<UiText>()->text, "12");
    // Written straight to the store, with no press and no call on the menu: the label must pick
    // the new balance up by itself within one frame.
    m.t.prefs.SetInt(key::coins, 123);
    m.t.frames(1);
    EXPECT_EQ(m.menu->coinsVal->get<UiText>()->text, "123");
}

// Everything on the home screen can be pressed whenever the menu is entered,
// whatever was open when it was left (an empty purchase popup once covered it).
TEST(MainMenu, EveryHomeControlCanBePressedOnEveryEntry) {
    const char* home[] = {"OnStartPress", "OnTuningClick",    "OnSettingsClick",   "OnVehiclePress",
                          "OnStagePress", "OnLeftArrowClick", "OnRightArrowClick", "OnHighlightClick"};
    struct Case {
        const char* what;
        std::vector<const char*> before;  // pressed before the menu is left and entered again
    };
    for (const Case& c : {Case{"first entry", {}}, Case{"stage list open", {"OnStagePress"}},
                          Case{"stage purchase open", {"OnStagePress", "OnDesertFadeClick"}},
                          Case{"vehicle purchase open", {"OnRightArrowClick", "HighlightedLockClick"}},
                          Case{"settings open", {"OnSettingsClick"}}, Case{"tuning open", {"OnTuningClick"}}}) {
        // A fresh engine and store for each case, so nothing opened or bought in one case reaches
        // the next.
        Menu m;
        for (const char* press : c.before) {
            ASSERT_TRUE(m.tap(press)) << c.what;
            // Half a second, longer than the 0.3 s a screen takes to close, so the menu is left in
            // a settled state and not in the middle of a fade.
            m.t.frames(30);
        }
        // The first entry has nothing pressed before it and is checked as loaded, without a second
        // load.
        if (!c.before.empty()) {
            m.t.engine.loadScene("MainMenu");
            m.t.frames(2);  // the load at the end of one, the begins in the next
        }
        for (const char* control : home) EXPECT_TRUE(test::reachable(m.t, control)) << c.what;
    }
}

TEST(MainMenu, StartLoadsTheRunOneSecondLater) {
    Menu m;
    ASSERT_TRUE(m.tap("OnStartPress"));
    // One second is 60 frames: after 59 the menu is still active, and after 61 the run must be.
    // The exact frame of the change is left open.
    m.t.frames(59);
    EXPECT_EQ(m.t.engine.activeSceneName(), "MainMenu");
    m.t.frames(2);
    EXPECT_EQ(m.t.engine.activeSceneName(), "Gameplay");
}

TEST(MainMenu, ScreensCloseOnlyWhenTheirFadeOutDelayHasRun) {
    Menu m;
    ASSERT_TRUE(m.tap("OnTuningClick"));
    EXPECT_TRUE(m.menu->TuningScreen->activeSelf());
    m.t.frames(1);
    ASSERT_TRUE(m.tap("OnTuningBackClick"));
    // The 0.3 s delay is 18 frames: the screen is still there after 16 and gone after 18.
    m.t.frames(16);
    EXPECT_TRUE(m.menu->TuningScreen->activeSelf());
    m.t.frames(2);
    EXPECT_FALSE(m.menu->TuningScreen->activeSelf());
    ASSERT_TRUE(m.tap("OnSettingsClick"));
    m.t.frames(1);
    ASSERT_TRUE(m.tap("OnSettingsBack"));
    // The settings are checked one frame later than the tuning screen on both sides: there after
    // 17, gone after 19.
    m.t.frames(17);
    EXPECT_TRUE(m.menu->SettingsPanel->activeSelf());
    m.t.frames(2);
    EXPECT_FALSE(m.menu->SettingsPanel->activeSelf());
}

// State 0 is the untouched home screen, state 1 has the tuning screen open, and state 2 has the
// settings on their way out.
TEST(MainMenu, TheBackKeyQuitsFromAnyState) {
    for (int state = 0; state < 3; ++state) {
        Menu m;
        if (state == 1) {
            ASSERT_TRUE(m.tap("OnTuningClick"));
        }
        if (state == 2) {
            ASSERT_TRUE(m.tap("OnSettingsClick"));
            m.t.frames(1);
            // No frame runs between this press and the key, so the panel's delayed hide is still
            // pending when the key arrives.
            ASSERT_TRUE(m.tap("OnSettingsBack"));
        }
        // Escape is tried on the home screen and Backspace in the other two states, so both keys
        // are covered.
        m.t.engine.input().press(state == 0 ? Key::Escape : Key::Backspace);
        m.t.frames(1);
        EXPECT_TRUE(m.t.engine.quitRequested()) << state;
    }
}

// --- the vehicle carousel

TEST(Carousel, FirstRunCentresTheOwnedJeepBetweenLockedNeighbours) {
    Menu m;
    EXPECT_EQ(m.carousel->currentVehicle, 0);
    EXPECT_EQ(m.carousel->mainImage->sprite.name, "vehicle_jeep");
    // With the jeep at 0 the left neighbour wraps round to the last vehicle, car2 at 4, while the
    // right one is the bike at 1.
    EXPECT_EQ(m.carousel->leftImage->sprite.name, "vehicle_car2");
    EXPECT_EQ(m.carousel->rightImage->sprite.name, "vehicle_bike");
    EXPECT_FALSE(m.carousel->hLock->activeSelf());
    EXPECT_TRUE(m.carousel->highlightBtn->activeSelf());
    EXPECT_TRUE(m.carousel->lLock->activeSelf());
    EXPECT_TRUE(m.carousel->rLock->activeSelf());
}

TEST(Carousel, ArrowsWrapAndOnlyOwnedVehiclesAreChosen) {
    Menu m;
    // What five presses to the right bring to the centre, starting from the jeep: indexes 1, 2, 3,
    // 4 and then 0 again.
    const char* order[] = {"vehicle_bike", "vehicle_fwheel", "vehicle_car1", "vehicle_car2", "vehicle_jeep"};
    for (const char* picture : order) {
        ASSERT_TRUE(m.tap("OnRightArrowClick"));
        EXPECT_EQ(m.carousel->mainImage->sprite.name, picture);
        EXPECT_EQ(m.t.prefs.GetString(key::vehicle), "jeep") << "locked vehicles are not chosen";
    }
    // From 0 one step left wraps to 4, the locked car2, which the checks below rely on.
    ASSERT_TRUE(m.tap("OnLeftArrowClick"));
    EXPECT_EQ(m.carousel->currentVehicle, 4);
    EXPECT_TRUE(m.carousel->hLock->activeSelf());
    // No run on a locked vehicle: its DRIVE control is gone and the lock,
    // which offers the purchase, takes a press in the middle.
    EXPECT_FALSE(test::reachable(m.t, "OnHighlightClick"));
    // Pressed by position and not by handler, so that whatever lies on top there receives it, as
    // with a real finger.
    test::tapAt(m.t, {640, 370});
    EXPECT_TRUE(m.carousel->buyPopup->activeSelf());
    // Longer than the one second a start takes, so a run set off by that press would have changed
    // the scene by now.
    m.t.frames(90);
    EXPECT_EQ(m.t.engine.activeSceneName(), "MainMenu");
}

TEST(Carousel, BuyingWithExactlyThePriceSucceedsAndOneCoinLessIsRefused) {
    // The bike costs 50,000: the first balance is exactly enough and leaves 0, the second is one
    // coin short.
    for (int coins : {50000, 49999}) {
        Menu m([coins](PrefsStore& p) { p.SetInt(key::coins, coins); });
        ASSERT_TRUE(m.tap("OnRightArrowClick"));  // the bike
        ASSERT_TRUE(m.tap("HighlightedLockClick"));
        EXPECT_EQ(m.popupText(), "WOULD YOU LIKE TO PURCHASE THIS DIRT BIKE FOR 50,000 COINS?");
        EXPECT_FALSE(test::reachable(m.t, "OnStartPress")) << "the popup covers the menu";
        ASSERT_TRUE(m.tap("OnYesClick"));
        if (coins == 50000) {
            EXPECT_EQ(m.t.prefs.GetInt(key::bike), 1);
            // Buying also chooses: the new vehicle is stored as the current one without a further
            // press.
            EXPECT_EQ(m.t.prefs.GetString(key::vehicle), "bike");
            EXPECT_EQ(m.t.prefs.GetInt(key::coins), 0);
            EXPECT_FALSE(m.carousel->buyPopup->activeSelf());
            EXPECT_TRUE(m.carousel->highlightBtn->activeSelf());
            EXPECT_FALSE(m.carousel->hLock->activeSelf());
            EXPECT_TRUE(test::reachable(m.t, "OnHighlightClick"));
        } else {
            // A refusal keeps the popup open and only changes its text. Nothing is charged, owned
            // or chosen, and NO closes it.
            EXPECT_EQ(m.popupText(), "INSUFFICIENT BALANCE");
            EXPECT_TRUE(m.carousel->buyPopup->activeSelf());
            EXPECT_EQ(m.t.prefs.GetInt(key::bike), 0);
            EXPECT_EQ(m.t.prefs.GetString(key::vehicle), "jeep");
            EXPECT_EQ(m.t.prefs.GetInt(key::coins), 49999);
            ASSERT_TRUE(m.tap("OnNoClick"));
            EXPECT_FALSE(m.carousel->buyPopup->activeSelf());
        }
    }
}

TEST(Carousel, AnUnknownStoredVehicleOpensOnTheBike) {
    Menu m([](PrefsStore& p) {
        p.SetString(key::vehicle, "tank");
        // The bike is owned here, so opening on it also replaces the unknown name in the store.
        p.SetInt(key::bike, 1);
    });
    EXPECT_EQ(m.carousel->currentVehicle, 1);
    EXPECT_EQ(m.t.prefs.GetString(key::vehicle), "bike");
}

// --- tuning

TEST(Tuning, APurchaseTakesOneThousandCoinsAndLightsTheNextBar) {
    Menu m([](PrefsStore& p) {
        // Exactly one purchase's worth: level 3 becomes 4, the balance falls to 0 and the second
        // press has nothing to spend.
        p.SetInt(key::coins, 1000);
        p.SetInt(key::engine, 3);
    });
    ASSERT_TRUE(m.tap("OnTuningClick"));
    m.t.frames(1);  // the screen begins when first shown
    EXPECT_EQ(m.litBars(m.tuning->engineBars), 3);
    ASSERT_TRUE(m.tap("OnBuyEngineClick"));
    EXPECT_EQ(m.t.prefs.GetInt(key::engine), 4);
    EXPECT_EQ(m.t.prefs.GetInt(key::coins), 0);
    EXPECT_EQ(m.litBars(m.tuning->engineBars), 4);
    EXPECT_EQ(m.tuning->acquiredEngine->text, "4");
    ASSERT_TRUE(m.tap("OnBuyEngineClick"));  // 0 coins: refused without a word
    EXPECT_EQ(m.t.prefs.GetInt(key::engine), 4);
}

TEST(Tuning, LevelFourteenDisablesItsButtonOnly) {
    Menu m([](PrefsStore& p) {
        p.SetInt(key::fuel, 14);
        // One below the top, so a single purchase takes the wheel to 14 and must disable its
        // button at once, while the engine's stays usable.
        p.SetInt(key::wheel, 13);
    });
    ASSERT_TRUE(m.tap("OnTuningClick"));
    m.t.frames(1);
    EXPECT_EQ(m.litBars(m.tuning->fuelBars), 14);
    EXPECT_FALSE(test::reachable(m.t, "OnBuyFuelClick"));
    EXPECT_FALSE(m.tuning->buyFuel->interactable);
    ASSERT_TRUE(m.tap("OnBuyWheelClick"));
    EXPECT_EQ(m.t.prefs.GetInt(key::wheel), 14);
    EXPECT_EQ(m.tuning->acquiredWheel->text, "14");
    EXPECT_FALSE(test::reachable(m.t, "OnBuyWheelClick"));
    EXPECT_TRUE(test::reachable(m.t, "OnBuyEngineClick"));
}

// The shown level is the stored one held to 0..14: 99 reads 14, -7 reads 0 and INT32_MAX reads 14.
TEST(Tuning, StoredLevelsOutsideTheRangeShowAsTheNearestEnd) {
    Menu m([](PrefsStore& p) {
        p.SetInt(key::coins, 5000);
        p.SetInt(key::fuel, 99);
        p.SetInt(key::engine, -7);
        p.SetInt(key::wheel, INT32_MAX);
    });
    ASSERT_TRUE(m.tap("OnTuningClick"));
    m.t.frames(30);  // the screen has faded in
    EXPECT_EQ(m.litBars(m.tuning->fuelBars), 14);
    EXPECT_EQ(m.tuning->acquiredFuel->text, "14");
    EXPECT_FALSE(test::reachable(m.t, "OnBuyFuelClick"));
    EXPECT_EQ(m.litBars(m.tuning->engineBars), 0);
    EXPECT_EQ(m.tuning->acquiredEngine->text, "0");
    EXPECT_EQ(m.tuning->acquiredWheel->text, "14");
    EXPECT_FALSE(test::reachable(m.t, "OnBuyWheelClick"));

    // A purchase counts from the level shown, and only where one is possible.
    ASSERT_TRUE(m.tap("OnBuyEngineClick"));
    // The purchase adds one to the shown 0 and stores 1; counting from the stored -7 would have
    // given -6.
    EXPECT_EQ(m.t.prefs.GetInt(key::engine), 1);
    EXPECT_EQ(m.tuning->acquiredEngine->text, "1");
    EXPECT_EQ(m.t.prefs.GetInt(key::coins), 4000);
    // Showing a level does not write it back: the values above the range stay in the store as they
    // were.
    EXPECT_EQ(m.t.prefs.GetInt(key::fuel), 99);
    EXPECT_EQ(m.t.prefs.GetInt(key::wheel), INT32_MAX);
}

// --- sound and music

TEST(Settings, IconsFollowTheSwitchesAndFlipWithThem) {
    Menu m([](PrefsStore& p) { p.SetInt(key::music, 7); });  // anything but 1 is off
    ASSERT_TRUE(m.tap("OnSettingsClick"));
    m.t.frames(1);
    EXPECT_TRUE(m.settings->VolOn->activeSelf());
    EXPECT_FALSE(m.settings->VolOff->activeSelf());
    EXPECT_FALSE(m.settings->MusicOn->activeSelf());
    EXPECT_TRUE(m.settings->MusicOff->activeSelf());
    ASSERT_TRUE(m.tap("OnTurnSoundOff"));
    EXPECT_EQ(m.t.prefs.GetInt(key::sound), 0);
    // No frame runs after the press, so the icons must change within the handler itself.
    EXPECT_FALSE(m.settings->VolOn->activeSelf());
    ASSERT_TRUE(m.tap("OnTurnMusicOn"));
    EXPECT_EQ(m.t.prefs.GetInt(key::music), 1);
    EXPECT_TRUE(m.settings->MusicOn->activeSelf());
}

TEST(Settings, TheGhostSwitchShowsHowItIsStoredAndFlipsBothWays) {
    struct Case {
        int stored;  // -1: key absent (a save from before the switch)
        bool on;
    };
    // Only 1 or a missing key means on; 0 and 7 both mean off.
    for (Case c : {Case{1, true}, Case{0, false}, Case{7, false}, Case{-1, true}}) {
        Menu m([&](PrefsStore& p) {
            if (c.stored >= 0) p.SetInt(key::ghost, c.stored);
        });
        ASSERT_TRUE(m.tap("OnSettingsClick"));
        m.t.frames(1);
        EXPECT_EQ(m.settings->GhostOn->activeSelf(), c.on) << c.stored;
        EXPECT_EQ(m.settings->GhostOff->activeSelf(), !c.on) << c.stored;
        // Only the control for the opposite state is pressed. A stored 7 goes to 1 and then 0, a
        // missing key to 0 and then 1, so after a press the store holds a plain 0 or 1.
        ASSERT_TRUE(m.tap(c.on ? "OnTurnGhostOff" : "OnTurnGhostOn")) << c.stored;
        EXPECT_EQ(m.t.prefs.GetInt(key::ghost), c.on ? 0 : 1) << c.stored;
        EXPECT_EQ(m.settings->GhostOn->activeSelf(), !c.on) << c.stored;
        ASSERT_TRUE(m.tap(c.on ? "OnTurnGhostOn" : "OnTurnGhostOff")) << c.stored;
        EXPECT_EQ(m.t.prefs.GetInt(key::ghost), c.on ? 1 : 0) << c.stored;
        EXPECT_EQ(m.t.prefs.GetInt(key::sound), 1) << "the other switches stay";
        EXPECT_EQ(m.t.prefs.GetInt(key::music), 1);
    }
}

// Needs no menu: a scene with one object carrying a player and Music is enough to see whether the
// sound starts.
TEST(Settings, MusicPlaysWhenItsSceneBeginsOnlyIfSwitchedOn) {
    struct Case {
        int music;  // -1: key absent
        bool plays;
    };
    for (Case c : {Case{1, true}, {0, false}, {2, false}, {-1, true}}) {
        test::TestEngine t;
        if (c.music >= 0) t.prefs.SetInt(key::music, c.music);
        SoundClip clip{"music", 30, {}};
        AudioPlayer* player = nullptr;
        t.load("S", [&](Scene& s) {
            SceneObject& o = s.addRoot("Music");
            player = &o.add<AudioPlayer>();
            player->clip = &clip;
            player->loop = true;
            // Added after the player has its clip and loop set. The test itself never starts the
            // player, and looks at it after the first frame.
            o.add<Music>();
        });
        t.frames(1);
        EXPECT_EQ(player->isPlaying(), c.plays) << c.music;
    }
}

}  // namespace
}  // namespace rl
