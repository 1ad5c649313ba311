// The whole game played as a person plays it, with presses only where the
// report says a button is and only when it says a press there reaches it:
// the splash, the main menu, each shop with a purchase and a refusal, the
// tuning screen, the settings, a run that clears a level goal and sets a high
// score, a crash rescued by the rewarded ad, and back to the menu. After
// every screen change, and on the very frame each scene is entered, nothing
// is showing that the player did not open. Played in a 16:9 window, on
// phones of 19.5:9 and 21:9, on a 4:3 tablet, and on a phone held upright,
// where nothing moves until it is turned.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ads/house_ads.hpp"
#include "app/report.hpp"
#include "app/script.hpp"
#include "content/sound/sound_bank.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

using nlohmann::json;

// The screens and popups a player opens, by scene; everything else on
// screen belongs to the scene itself.
const std::vector<std::string>& openable(const std::string& scene) {
    static const std::vector<std::string> menu{
        "Canvas/BuyPopup",      "Canvas/StageBuyPopup",           "Canvas/TuningScreen",
        "Canvas/SettingsPanel", "Canvas/HomeScreen/VehiclePanel", "Canvas/HomeScreen/StagePanel"};
    static const std::vector<std::string> run{"HUD/PausePanel", "HUD/DeathPanel", "HUD/WatchAdPanel", "HUD/RevivePanel",
                                              HouseAdService::kOverlayName};
    static const std::vector<std::string> none;
    return scene == kMainMenuScene ? menu : scene == kGameplayScene ? run : none;
}

bool under(const std::string& path, const std::string& top) { return path == top || path.rfind(top + "/", 0) == 0; }

struct Walk {
    test::TestEngine t;
    HouseAdService ads{t.engine};
    SoundBank sounds{false};
    GameAssets assets;

    Walk(int windowW, int windowH) {
        assets.sounds = &sounds;
        t.engine.setAds(ads);
        t.engine.setWindowSize(windowW, windowH);
        registerGameScenes(t.engine, assets);
        t.engine.loadScene(kSplashScene);
    }

    json report() { return buildReport(t.engine); }
    int prefs(IntKey key) { return t.prefs.GetInt(key); }

    static const json* entry(const json& r, const std::string& path) {
        for (const auto& e : r["showing"])
            if (e["path"] == path) return &e;
        return nullptr;
    }

    // Of the screens the player can open, exactly `open` are showing.
    ::testing::AssertionResult only(std::set<std::string> open) {
        const json r = report();
        std::string wrong;
        for (const std::string& top : openable(r["scene"])) {
            bool shown = false;
            for (const auto& e : r["showing"]) shown = shown || under(e["path"], top);
            if (shown != (open.count(top) > 0)) wrong += (shown ? " stray " : " missing ") + top;
        }
        if (wrong.empty()) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "in " << r["scene"] << " at frame " << r["frames"] << ":" << wrong;
    }

    // Plays frames until the button at `path` shows and a press at its centre
    // reaches it (fades, delays and scene loads take their time).
    ::testing::AssertionResult waitFor(const std::string& path, int limit = 240) {
        for (int i = 0; i <= limit; ++i) {
            const json r = report();
            const json* e = entry(r, path);
            if (e && e->value("reachable", false)) return ::testing::AssertionSuccess();
            if (i < limit) t.frames(1);
        }
        return ::testing::AssertionFailure() << path << " could not be pressed within " << limit << " frames";
    }

    Vec2 centre(const std::string& path) {
        const json r = report();
        const json* e = entry(r, path);
        if (!e) return {-1, -1};
        const json& rect = (*e)["rect"];
        return {rect["x"].get<float>() + rect["w"].get<float>() / 2,
                rect["y"].get<float>() + rect["h"].get<float>() / 2};
    }

    // One script command, played now through the script's own path.
    ScriptPlayer player{Script{"walk", {}}};
    void play(const ScriptCommand& c) {
        if (auto err = player.play(t.engine, c, t.engine.time().frameCount())) ADD_FAILURE() << err->message;
    }

    // Waits for the button, then taps the centre of its reported rect.
    ::testing::AssertionResult tap(const std::string& path) {
        ::testing::AssertionResult ok = waitFor(path);
        if (!ok) return ok;
        ScriptCommand c;
        c.kind = ScriptCommand::Kind::Tap;
        c.at = centre(path);
        play(c);
        return ok;
    }

    ::testing::AssertionResult touch(PointerEvent::Kind kind, int finger, const std::string& path) {
        ::testing::AssertionResult ok =
            kind == PointerEvent::Kind::Down ? waitFor(path) : ::testing::AssertionSuccess();
        if (!ok) return ok;
        ScriptCommand c;
        c.kind = ScriptCommand::Kind::Touch;
        c.touch = kind;
        c.finger = finger;
        c.at = centre(path);
        play(c);
        return ok;
    }

    std::string text(const std::string& path) {
        const json r = report();
        const json* e = entry(r, path);
        return e ? (*e)["text"].get<std::string>() : "(not showing)";
    }

    // Frames until `done` holds, at most `limit`; false if it never did.
    template <class F>
    bool until(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            t.frames(1);
        }
        return done();
    }

    // The frame a scene is entered, before any of its begins: nothing open
    // but what the scene opens itself.
    ::testing::AssertionResult enters(const char* scene, std::set<std::string> open, int limit = 120) {
        if (!until([&] { return t.engine.activeSceneName() == scene; }, limit))
            return ::testing::AssertionFailure() << scene << " was not entered";
        return only(std::move(open));
    }
};

const std::string kHome = "Canvas/HomeScreen/";
const std::string kCarousel = "Canvas/HomeScreen/VehiclePanel/";
const std::string kStages = "Canvas/HomeScreen/StagePanel/";
const std::string kVehicles = "Canvas/HomeScreen/VehiclePanel";
const std::string kStageList = "Canvas/HomeScreen/StagePanel";

void walkTheGame(Walk& w) {
    // splash: nothing to press for three seconds, then anywhere leads on
    ASSERT_TRUE(w.only({}));
    w.t.frames(60);
    EXPECT_FALSE(w.waitFor("Canvas/ContinueButton", 0));
    ASSERT_TRUE(w.tap("Canvas/ContinueButton"));
    ASSERT_TRUE(w.enters(kMainMenuScene, {kVehicles}));
    w.t.frames(1);
    ASSERT_TRUE(w.only({kVehicles}));
    for (const char* b : {"Start", "Tuning", "Settings", "VehicleTab", "StageTab"})
        EXPECT_TRUE(w.waitFor(kHome + b, 0)) << "the main menu opens clear";

    // the vehicle shop: the bike for all 50000 coins, then the four wheeler refused
    ASSERT_TRUE(w.tap(kCarousel + "RightArrow"));
    ASSERT_TRUE(w.tap(kCarousel + "Lock"));
    ASSERT_TRUE(w.only({kVehicles, "Canvas/BuyPopup"}));
    EXPECT_EQ(w.text("Canvas/BuyPopup/Question"), "WOULD YOU LIKE TO PURCHASE THIS DIRT BIKE FOR 50,000 COINS?");
    ASSERT_TRUE(w.tap("Canvas/BuyPopup/Yes"));
    ASSERT_TRUE(w.only({kVehicles}));
    EXPECT_EQ(w.prefs(key::bike), 1);
    EXPECT_EQ(w.prefs(key::coins), 0);
    ASSERT_TRUE(w.tap(kCarousel + "RightArrow"));
    ASSERT_TRUE(w.tap(kCarousel + "Lock"));
    ASSERT_TRUE(w.tap("Canvas/BuyPopup/Yes"));
    EXPECT_EQ(w.text("Canvas/BuyPopup/Question"), "INSUFFICIENT BALANCE");
    EXPECT_EQ(w.prefs(key::fwheel), 0);
    ASSERT_TRUE(w.tap("Canvas/BuyPopup/No"));
    ASSERT_TRUE(w.only({kVehicles}));
    // Back to the jeep for the first run.
    ASSERT_TRUE(w.tap(kCarousel + "LeftArrow"));
    ASSERT_TRUE(w.tap(kCarousel + "LeftArrow"));
    EXPECT_EQ(w.t.prefs.GetString(key::vehicle), "jeep");

    // the stage shop: three stages for the twelve diamonds, the fourth refused
    ASSERT_TRUE(w.tap(kHome + "StageTab"));
    ASSERT_TRUE(w.only({kStageList}));
    for (const char* card : {"DESERT", "ROAD", "MOON"}) {
        ASSERT_TRUE(w.tap(kStages + card + "/Fade"));
        ASSERT_TRUE(w.only({kStageList, "Canvas/StageBuyPopup"}));
        ASSERT_TRUE(w.tap("Canvas/StageBuyPopup/Yes"));
        ASSERT_TRUE(w.only({kStageList}));
    }
    EXPECT_EQ(w.prefs(key::diamonds), 0);
    EXPECT_EQ(w.prefs(key::moon), 1);
    ASSERT_TRUE(w.tap(kStages + std::string("TERRAIN/Fade")));
    ASSERT_TRUE(w.tap("Canvas/StageBuyPopup/Yes"));
    EXPECT_EQ(w.text("Canvas/StageBuyPopup/Question"), "INSUFFICIENT BALANCE");
    EXPECT_EQ(w.prefs(key::terrain), 0);
    ASSERT_TRUE(w.tap("Canvas/StageBuyPopup/No"));
    ASSERT_TRUE(w.only({kStageList}));
    ASSERT_TRUE(w.tap(kStages + std::string("HILLS/Fade")));
    EXPECT_EQ(w.t.prefs.GetString(key::stage), "hills");
    ASSERT_TRUE(w.tap(kHome + "VehicleTab"));
    ASSERT_TRUE(w.only({kVehicles}));

    // tuning with no coins: the purchase is refused without a word
    ASSERT_TRUE(w.tap(kHome + "Tuning"));
    ASSERT_TRUE(w.only({kVehicles, "Canvas/TuningScreen"}));
    ASSERT_TRUE(w.tap("Canvas/TuningScreen/EngineBuy"));
    EXPECT_EQ(w.prefs(key::engine), 0);
    ASSERT_TRUE(w.tap("Canvas/TuningScreen/Back"));
    w.t.frames(30);
    ASSERT_TRUE(w.only({kVehicles}));

    // settings: sound off and on again, music off
    ASSERT_TRUE(w.tap(kHome + "Settings"));
    ASSERT_TRUE(w.only({kVehicles, "Canvas/SettingsPanel"}));
    ASSERT_TRUE(w.tap("Canvas/SettingsPanel/SoundOn"));
    EXPECT_EQ(w.prefs(key::sound), 0);
    ASSERT_TRUE(w.tap("Canvas/SettingsPanel/SoundOff"));
    EXPECT_EQ(w.prefs(key::sound), 1);
    ASSERT_TRUE(w.tap("Canvas/SettingsPanel/MusicOn"));
    EXPECT_EQ(w.prefs(key::music), 0);
    ASSERT_TRUE(w.tap("Canvas/SettingsPanel/Back"));
    w.t.frames(30);
    ASSERT_TRUE(w.only({kVehicles}));

    // the first run, on the jeep: past the 200 m goal and the high score, a pause
    ASSERT_TRUE(w.tap(kHome + "Start"));
    ASSERT_TRUE(w.enters(kGameplayScene, {}));
    w.t.frames(1);
    ASSERT_TRUE(w.only({}));
    ASSERT_TRUE(w.touch(PointerEvent::Kind::Down, 1, "HUD/AcceleratorPedal"));
    ASSERT_TRUE(w.until([&] { return w.prefs(key::level) == 2; }, 60 * 40)) << "the jeep clears the first goal";
    w.t.frames(120);  // the high score pays 1.5 s after it is passed
    EXPECT_GT(w.prefs(key::highscore), 200);
    EXPECT_GE(w.prefs(key::coins), 15000) << "10000 for the goal, 5000 for the high score";
    ASSERT_TRUE(w.touch(PointerEvent::Kind::Up, 1, "HUD/AcceleratorPedal"));
    ASSERT_TRUE(w.only({}));
    ASSERT_TRUE(w.tap("HUD/PauseButton"));
    ASSERT_TRUE(w.only({"HUD/PausePanel"}));
    EXPECT_FALSE(w.waitFor("HUD/AcceleratorPedal", 0)) << "the pause panel covers the pedals";
    ASSERT_TRUE(w.tap("HUD/PausePanel/Resume"));
    ASSERT_TRUE(w.only({}));
    ASSERT_TRUE(w.tap("HUD/PauseButton"));
    ASSERT_TRUE(w.tap("HUD/PausePanel/Exit"));
    ASSERT_TRUE(w.enters(kMainMenuScene, {kVehicles}));
    w.t.frames(1);
    ASSERT_TRUE(w.only({kVehicles}));

    // tuning with the winnings: one engine level for 1000 coins
    const int coins = w.prefs(key::coins);
    ASSERT_TRUE(w.tap(kHome + "Tuning"));
    ASSERT_TRUE(w.tap("Canvas/TuningScreen/EngineBuy"));
    EXPECT_EQ(w.prefs(key::engine), 1);
    EXPECT_EQ(w.prefs(key::coins), coins - 1000);
    ASSERT_TRUE(w.tap("Canvas/TuningScreen/Back"));
    w.t.frames(30);
    ASSERT_TRUE(w.only({kVehicles}));

    // the second run, on the bike: reversing off the back of the first ground is
    // a crash; the ad rescues it
    ASSERT_TRUE(w.tap(kCarousel + "RightArrow"));
    EXPECT_EQ(w.t.prefs.GetString(key::vehicle), "bike");
    ASSERT_TRUE(w.tap(kCarousel + "Drive"));
    ASSERT_TRUE(w.enters(kGameplayScene, {}));
    w.t.frames(1);
    ASSERT_TRUE(w.only({}));
    ASSERT_TRUE(w.touch(PointerEvent::Kind::Down, 1, "HUD/BrakePedal"));
    ASSERT_TRUE(w.until([&] { return w.t.engine.time().timeScale() == 0.0f; }, 60 * 15)) << "the bike crashes";
    ASSERT_TRUE(w.touch(PointerEvent::Kind::Up, 1, "HUD/BrakePedal"));
    ASSERT_TRUE(w.only({"HUD/WatchAdPanel"}));
    EXPECT_EQ(w.text("HUD/WatchAdPanel/Question"), "WATCH AD TO REVIVE?\n");
    ASSERT_TRUE(w.tap("HUD/WatchAdPanel/Yes"));
    ASSERT_TRUE(w.only({HouseAdService::kOverlayName}));
    ASSERT_TRUE(w.until([&] { return w.ads.rewardEarned(); }, 60 * 6)) << "the ad plays to its end";
    ASSERT_TRUE(w.tap(std::string(HouseAdService::kOverlayName) + "/Close"));
    w.t.frames(1);
    ASSERT_TRUE(w.only({"HUD/RevivePanel"}));
    ASSERT_TRUE(w.tap("HUD/RevivePanel/Continue"));
    ASSERT_TRUE(w.only({}));
    EXPECT_EQ(w.t.engine.time().timeScale(), 1.0f);
    // Crashing again ends the run: the rescue is used.
    ASSERT_TRUE(w.touch(PointerEvent::Kind::Down, 1, "HUD/BrakePedal"));
    ASSERT_TRUE(w.until([&] { return w.t.engine.time().timeScale() == 0.0f; }, 60 * 15)) << "the bike crashes again";
    ASSERT_TRUE(w.touch(PointerEvent::Kind::Up, 1, "HUD/BrakePedal"));
    ASSERT_TRUE(w.only({"HUD/DeathPanel"}));
    ASSERT_TRUE(w.tap("HUD/DeathPanel/Exit"));
    ASSERT_TRUE(w.enters(kMainMenuScene, {kVehicles}));
    w.t.frames(1);
    ASSERT_TRUE(w.only({kVehicles}));
    for (const char* b : {"Start", "Tuning", "Settings", "VehicleTab", "StageTab"})
        EXPECT_TRUE(w.waitFor(kHome + b, 0)) << "the main menu opens clear after a run";
}

// Upright, the game stands still and nothing of it can be pressed until the
// phone is turned.
void standStillUpright(Walk& w) {
    const double before = w.t.engine.time().gameSeconds();
    w.t.frames(240);
    EXPECT_EQ(w.t.engine.time().gameSeconds(), before) << "no game time passes upright";
    EXPECT_FALSE(w.waitFor("Canvas/ContinueButton", 0));
    const json r = w.report();
    const json* title = Walk::entry(r, "TurnScreen/Card/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*title)["text"], "TURN YOUR PHONE");
    EXPECT_TRUE((*title)["drawn"].get<bool>());
    for (const auto& e : r["showing"]) {
        if (e.contains("reachable")) {
            EXPECT_FALSE(e["reachable"].get<bool>()) << e["path"];
        }
    }
}

TEST(WalkThrough, TheWholeGameIsPlayedThroughTheScreen) {
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{2560, 1080},
                                 std::pair{1024, 768}, std::pair{390, 844}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Walk w(width, height);
        if (height > width) {
            standStillUpright(w);
            w.t.engine.setWindowSize(height, width);  // the phone turned
        }
        walkTheGame(w);
    }
}

}  // namespace
}  // namespace rl
