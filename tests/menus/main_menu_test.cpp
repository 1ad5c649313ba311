#include <gtest/gtest.h>

#include "menus/main_menu_manager.hpp"
#include "menus/music.hpp"
#include "menus/settings_panel.hpp"
#include "menus/vehicle_selection.hpp"
#include "platform/anim_controller.hpp"
#include "platform/audio_player.hpp"
#include "platform/sound_clip.hpp"
#include "platform/ui_button.hpp"
#include "platform/ui_image.hpp"
#include "platform/ui_router.hpp"
#include "platform/ui_text.hpp"
#include "progress/tuning_screen.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct Menu {
    test::TestEngine t;
    GameAssets assets;
    MainMenuManager* menu = nullptr;
    VehicleSelection* carousel = nullptr;
    TuningScreen* tuning = nullptr;
    SettingsPanel* settings = nullptr;

    explicit Menu(std::function<void(PrefsStore&)> prepare = {}) {
        if (prepare) prepare(t.prefs);
        t.engine.registerScene("Gameplay", [](Scene&) {});
        t.load("MainMenu", [this](Scene& s) { buildMainMenuScene(s, assets); });
        menu = t.scene().getAll<MainMenuManager>().front();
        carousel = t.scene().getAll<VehicleSelection>().front();
        tuning = t.scene().getAll<TuningScreen>().front();
        settings = t.scene().getAll<SettingsPanel>().front();
        t.frames(1);
    }
    std::string popupText() { return carousel->buyPopup->getInChildren<UiText>()->text; }
    int litBars(std::vector<SceneObject*>& bars) {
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
    m.t.prefs.SetInt("coins", 123);
    m.t.frames(1);
    EXPECT_EQ(m.menu->coinsVal->get<UiText>()->text, "123");
}

TEST(MainMenu, StartLoadsTheRunOneSecondLater) {
    Menu m;
    m.menu->OnStartPress();
    m.t.frames(59);
    EXPECT_EQ(m.t.engine.activeSceneName(), "MainMenu");
    m.t.frames(2);
    EXPECT_EQ(m.t.engine.activeSceneName(), "Gameplay");
}

TEST(MainMenu, ScreensCloseOnlyWhenTheirFadeOutDelayHasRun) {
    Menu m;
    m.menu->OnTuningClick();
    EXPECT_TRUE(m.menu->TuningScreen->activeSelf());
    m.menu->OnTuningBackClick();
    m.t.frames(10);
    // Reopening within the 0.3 s does not stop the pending close.
    m.menu->OnTuningClick();
    m.t.frames(10);
    EXPECT_FALSE(m.menu->TuningScreen->activeSelf());
    m.menu->OnSettingsClick();
    m.menu->OnSettingsBack();
    m.t.frames(17);
    EXPECT_TRUE(m.menu->SettingsPanel->activeSelf());
    m.t.frames(2);
    EXPECT_FALSE(m.menu->SettingsPanel->activeSelf());
}

TEST(MainMenu, TheBackKeyQuitsFromAnyState) {
    for (int state = 0; state < 3; ++state) {
        Menu m;
        if (state == 1) m.menu->OnTuningClick();
        if (state == 2) m.menu->OnSettingsClick(), m.menu->OnSettingsBack();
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
    EXPECT_EQ(m.carousel->leftImage->sprite.name, "vehicle_car2");
    EXPECT_EQ(m.carousel->rightImage->sprite.name, "vehicle_bike");
    EXPECT_FALSE(m.carousel->hLock->activeSelf());
    EXPECT_TRUE(m.carousel->highlightBtn->activeSelf());
    EXPECT_TRUE(m.carousel->lLock->activeSelf());
    EXPECT_TRUE(m.carousel->rLock->activeSelf());
}

TEST(Carousel, ArrowsWrapAndOnlyOwnedVehiclesAreChosen) {
    Menu m;
    const char* order[] = {"vehicle_bike", "vehicle_fwheel", "vehicle_car1", "vehicle_car2", "vehicle_jeep"};
    for (const char* picture : order) {
        m.carousel->OnRightArrowClick();
        EXPECT_EQ(m.carousel->mainImage->sprite.name, picture);
        EXPECT_EQ(m.t.prefs.GetString("vehicle"), "jeep") << "locked vehicles are not chosen";
    }
    m.carousel->OnLeftArrowClick();
    EXPECT_EQ(m.carousel->currentVehicle, 4);
    EXPECT_TRUE(m.carousel->hLock->activeSelf());
    EXPECT_FALSE(m.carousel->highlightBtn->activeSelf());
    m.carousel->OnHighlightClick();
    m.t.frames(90);
    EXPECT_EQ(m.t.engine.activeSceneName(), "MainMenu") << "no run on a locked vehicle";
}

TEST(Carousel, BuyingWithExactlyThePriceSucceedsAndOneCoinLessIsRefused) {
    for (int coins : {50000, 49999}) {
        Menu m([coins](PrefsStore& p) { p.SetInt("coins", coins); });
        m.carousel->OnRightArrowClick();  // the bike
        m.carousel->HighlightedLockClick();
        EXPECT_EQ(m.popupText(), "WOULD YOU LIKE TO PURCHASE THIS DIRT BIKE FOR 50,000 COINS?");
        m.carousel->OnYesClick();
        if (coins == 50000) {
            EXPECT_EQ(m.t.prefs.GetInt("bike"), 1);
            EXPECT_EQ(m.t.prefs.GetString("vehicle"), "bike");
            EXPECT_EQ(m.t.prefs.GetInt("coins"), 0);
            EXPECT_FALSE(m.carousel->buyPopup->activeSelf());
            EXPECT_TRUE(m.carousel->highlightBtn->activeSelf());
            EXPECT_FALSE(m.carousel->hLock->activeSelf());
        } else {
            EXPECT_EQ(m.popupText(), "INSUFFICIENT BALANCE");
            EXPECT_TRUE(m.carousel->buyPopup->activeSelf());
            EXPECT_EQ(m.t.prefs.GetInt("bike"), 0);
            EXPECT_EQ(m.t.prefs.GetString("vehicle"), "jeep");
            EXPECT_EQ(m.t.prefs.GetInt("coins"), 49999);
        }
    }
}

TEST(Carousel, AnUnknownStoredVehicleOpensOnTheBike) {
    Menu m([](PrefsStore& p) {
        p.SetString("vehicle", "tank");
        p.SetInt("bike", 1);
    });
    EXPECT_EQ(m.carousel->currentVehicle, 1);
    EXPECT_EQ(m.t.prefs.GetString("vehicle"), "bike");
}

// --- tuning

TEST(Tuning, APurchaseTakesOneThousandCoinsAndLightsTheNextBar) {
    Menu m([](PrefsStore& p) {
        p.SetInt("coins", 1000);
        p.SetInt("engine", 3);
    });
    m.menu->OnTuningClick();
    m.t.frames(1);  // the screen begins when first shown
    EXPECT_EQ(m.litBars(m.tuning->engineBars), 3);
    m.tuning->OnBuyEngineClick();
    EXPECT_EQ(m.t.prefs.GetInt("engine"), 4);
    EXPECT_EQ(m.t.prefs.GetInt("coins"), 0);
    EXPECT_EQ(m.litBars(m.tuning->engineBars), 4);
    EXPECT_EQ(m.tuning->acquiredEngine->text, "4");
    m.tuning->OnBuyEngineClick();  // 0 coins: refused without a word
    EXPECT_EQ(m.t.prefs.GetInt("engine"), 4);
}

TEST(Tuning, LevelFourteenDisablesItsButtonOnly) {
    Menu m([](PrefsStore& p) {
        p.SetInt("fuel", 14);
        p.SetInt("wheel", 13);
    });
    m.menu->OnTuningClick();
    m.t.frames(1);
    EXPECT_EQ(m.litBars(m.tuning->fuelBars), 14);
    EXPECT_FALSE(m.tuning->buyFuel->interactable);
    EXPECT_TRUE(m.tuning->buyWheel->interactable);
    m.tuning->OnBuyWheelClick();
    EXPECT_EQ(m.t.prefs.GetInt("wheel"), 14);
    EXPECT_EQ(m.tuning->acquiredWheel->text, "14");
    EXPECT_FALSE(m.tuning->buyWheel->interactable);
    EXPECT_TRUE(m.tuning->buyEngine->interactable);
}

// Presses the first showing, interactable button with this handler, as a
// script's click does.
void clickButton(Menu& m, const char* handler) {
    UiButton* b = UiRouter::findByHandler(m.t.scene(), handler, UiRouter::Which::Press);
    ASSERT_NE(b, nullptr) << handler;
    b->click();
    m.t.frames(1);
}

TEST(Tuning, StoredLevelsOutsideTheRangeShowAsTheNearestEnd) {
    Menu m([](PrefsStore& p) {
        p.SetInt("coins", 5000);
        p.SetInt("fuel", 99);
        p.SetInt("engine", -7);
        p.SetInt("wheel", INT32_MAX);
    });
    clickButton(m, "OnTuningClick");
    m.t.frames(30);  // the screen has faded in
    EXPECT_EQ(m.litBars(m.tuning->fuelBars), 14);
    EXPECT_EQ(m.tuning->acquiredFuel->text, "14");
    EXPECT_FALSE(m.tuning->buyFuel->interactable);
    EXPECT_EQ(m.litBars(m.tuning->engineBars), 0);
    EXPECT_EQ(m.tuning->acquiredEngine->text, "0");
    EXPECT_EQ(m.tuning->acquiredWheel->text, "14");
    EXPECT_FALSE(m.tuning->buyWheel->interactable);

    // A purchase counts from the level shown, and only where one is possible.
    clickButton(m, "OnBuyEngineClick");
    EXPECT_EQ(m.t.prefs.GetInt("engine"), 1);
    EXPECT_EQ(m.tuning->acquiredEngine->text, "1");
    EXPECT_EQ(m.t.prefs.GetInt("coins"), 4000);
    EXPECT_EQ(m.t.prefs.GetInt("fuel"), 99);
    EXPECT_EQ(m.t.prefs.GetInt("wheel"), INT32_MAX);
}

// --- sound and music

TEST(Settings, IconsFollowTheSwitchesAndFlipWithThem) {
    Menu m([](PrefsStore& p) { p.SetInt("music", 7); });  // anything but 1 is off
    m.menu->OnSettingsClick();
    m.t.frames(1);
    EXPECT_TRUE(m.settings->VolOn->activeSelf());
    EXPECT_FALSE(m.settings->VolOff->activeSelf());
    EXPECT_FALSE(m.settings->MusicOn->activeSelf());
    EXPECT_TRUE(m.settings->MusicOff->activeSelf());
    m.settings->OnTurnSoundOff();
    EXPECT_EQ(m.t.prefs.GetInt("sound"), 0);
    EXPECT_FALSE(m.settings->VolOn->activeSelf());
    m.settings->OnTurnMusicOn();
    EXPECT_EQ(m.t.prefs.GetInt("music"), 1);
    EXPECT_TRUE(m.settings->MusicOn->activeSelf());
}

TEST(Settings, MusicPlaysWhenItsSceneBeginsOnlyIfSwitchedOn) {
    struct Case {
        int music;  // -1: key absent
        bool plays;
    };
    for (Case c : {Case{1, true}, {0, false}, {2, false}, {-1, true}}) {
        test::TestEngine t;
        if (c.music >= 0) t.prefs.SetInt("music", c.music);
        SoundClip clip{"music", 30, {}};
        AudioPlayer* player = nullptr;
        t.load("S", [&](Scene& s) {
            SceneObject& o = s.addRoot("Music");
            player = &o.add<AudioPlayer>();
            player->clip = &clip;
            player->loop = true;
            o.add<Music>();
        });
        t.frames(1);
        EXPECT_EQ(player->isPlaying(), c.plays) << c.music;
    }
}

}  // namespace
}  // namespace rl
