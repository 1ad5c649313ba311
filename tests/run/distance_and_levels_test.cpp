/*
 * Moves a bare vehicle along x and checks the distance text, the stored high score, the level
 * goals and the coins both pay. Progress fills the store, builds a scene with the two components
 * and their popups, and steps one frame; each call of at() then places the vehicle and steps one
 * more. The high score and the levels share one coin balance, so most tests keep one of them out
 * of reach to see the other's payment alone. Delayed effects are timed by counting frames, 60 to
 * the second.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/ui/anim_controller.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "run/distance_calculator.hpp"
#include "run/level_management.hpp"
#include "test_engine.hpp"
#include "vehicle/player_state.hpp"

namespace rl {
namespace {

// A vehicle the test moves by hand, and the run's distance and level goals.
struct Progress {
    test::TestEngine t;
    SceneObject* vehicle = nullptr;
    distanceCalculator* distance = nullptr;
    levelManagement* levels = nullptr;
    PlayerState* player = nullptr;
    UiText* distanceText = nullptr;
    UiText* leftText = nullptr;

    explicit Progress(int highscore = 0, int level = 1) {
        // The store is filled before the scene loads, so the components find these values when
        // they start. Beginning at 100 coins makes a payment easy to read: 5100 is one record,
        // 10100 one cleared level.
        t.prefs.SetInt(key::coins, 100);
        t.prefs.SetInt(key::highscore, highscore);
        t.prefs.SetInt(key::level, level);
        t.load("Run", [this](Scene& s) {
            SceneObject& main = s.addRoot("MAIN");
            player = &main.add<PlayerState>();
            distance = &main.add<distanceCalculator>();
            levels = &main.add<levelManagement>();
            vehicle = &s.addRoot("jeep", "Player");
            // The start is away from the origin, so a distance taken from world x instead of from
            // the start would read 40M at once.
            vehicle->setPosition({40, 3, 0});
            auto popup = [&](const char* name) {
                SceneObject& o = s.addRoot(name);
                o.addChild("Text").add<UiText>();
                return &o.add<AnimController>();
            };
            distance->highScore = popup("HighScore");
            distance->coins = popup("Coins");
            levels->LevelClearedPopUp = popup("Cleared");
            levels->LevelInfoPopUp = popup("Info");
            levels->GotCoins = popup("GotCoins");
            distanceText = &s.addRoot("Distance").add<UiText>();
            distance->distanceText = distanceText;
            leftText = &s.addRoot("Left").add<UiText>();
            levels->distanceLeft = leftText;
            levels->levelDetails = &s.addRoot("Details").add<UiText>();
        });
        t.frames(1);
    }
    void at(float dx, float dy = 0) {
        // The offset is from the start, not from the last place, so repeating a call keeps the
        // vehicle still and just lets a frame pass.
        vehicle->setPosition({40 + dx, 3 + dy, 0});
        t.frames(1);
    }
};

TEST(Distance, ShowsWholeMetresCutTowardZeroAlongXOnly) {
    Progress p;
    EXPECT_EQ(p.distanceText->text, "DISTANCE COVERED: 0M");
    struct Case {
        float dx, dy;
        const char* text;
    };
    // Rounding down would turn -3.7 into -4, and rounding to nearest would turn 57.9 into 58. The
    // -0.4 case must not print a minus sign, and the changes in y must not count.
    for (Case c : {Case{57.9f, 20, "DISTANCE COVERED: 57M"},
                   {-3.7f, 0, "DISTANCE COVERED: -3M"},
                   {-0.4f, -5, "DISTANCE COVERED: 0M"}}) {
        p.at(c.dx, c.dy);
        EXPECT_EQ(p.distanceText->text, c.text);
    }
}

TEST(Distance, ANewHighScorePastTenMetresIsStoredAnnouncedAndPaidOnce) {
    Progress p;
    p.at(10.0f);
    EXPECT_EQ(p.t.prefs.GetInt(key::highscore), 0) << "exactly 10 m is not past 10";
    p.at(10.5f);
    EXPECT_EQ(p.t.prefs.GetInt(key::highscore), 10);
    EXPECT_EQ(p.distance->highScore->triggerCount("show"), 1);
    // The reward is due 90 frames after the record: at 88 the balance is untouched, at 90 it is
    // paid.
    p.t.frames(88);
    EXPECT_EQ(p.t.prefs.GetInt(key::coins), 100);
    p.t.frames(2);  // 1.5 s after the record
    EXPECT_EQ(p.t.prefs.GetInt(key::coins), 5100);
    EXPECT_EQ(p.distance->coins->object().getInChildren<UiText>()->text, "COINS +5000");
    EXPECT_FALSE(p.distance->highScore->object().activeSelf());
    // The record keeps rising with the vehicle, but the popup is not triggered again and no second
    // reward follows. All three distances stay below the 200 m goal, so no level payment can blur
    // the balance.
    for (float d : {30.2f, 55.9f, 80.0f}) p.at(d);
    EXPECT_EQ(p.t.prefs.GetInt(key::highscore), 80);
    EXPECT_EQ(p.distance->highScore->triggerCount("show"), 1);
    p.t.frames(120);
    EXPECT_EQ(p.t.prefs.GetInt(key::coins), 5100);
}

TEST(Distance, BelowTheStoredRecordNothingChanges) {
    Progress p(250, 100);  // a far level goal, out of the way
    // One metre short of the record. Past it, 251.5 is stored as 251, cut to whole metres like the
    // text.
    p.at(249.0f);
    p.t.frames(120);
    EXPECT_EQ(p.t.prefs.GetInt(key::highscore), 250);
    EXPECT_EQ(p.t.prefs.GetInt(key::coins), 100);
    p.at(251.5f);
    EXPECT_EQ(p.t.prefs.GetInt(key::highscore), 251);
}

TEST(Distance, AHiddenPopupMeansNoRewardButTheRecordStillRises) {
    Progress p(0);
    // Hidden before the record is broken; the reward depends on the popup being active, the stored
    // record does not.
    p.distance->highScore->object().setActive(false);
    p.at(20);
    p.t.frames(120);
    EXPECT_EQ(p.t.prefs.GetInt(key::highscore), 20);
    EXPECT_EQ(p.t.prefs.GetInt(key::coins), 100);
}

TEST(Levels, AFreshInstallAimsForTwoHundredMetres) {
    Progress p;
    EXPECT_EQ(p.levels->levelDetails->text, "LEVEL 1\nREACH 200M");
    EXPECT_EQ(p.leftText->text, "DISTANCE LEFT: 200M");
    EXPECT_EQ(p.levels->LevelInfoPopUp->triggerCount("show"), 1);
    // Driving backwards adds to what is left: 200 + 5.
    p.at(-5);
    EXPECT_EQ(p.leftText->text, "DISTANCE LEFT: 205M");
}

TEST(Levels, ReachingTheGoalExactlyClearsItAndPaysAtOnce) {
    Progress p(100000);  // keep the high score out of the way
    p.at(200.0f);
    EXPECT_EQ(p.t.prefs.GetInt(key::level), 2);
    EXPECT_EQ(p.t.prefs.GetInt(key::coins), 10100);
    EXPECT_EQ(p.leftText->text, "DISTANCE LEFT: 0M") << "the frame of the clear shows the old remainder";
    EXPECT_EQ(p.levels->LevelClearedPopUp->triggerCount("show"), 1);
    // Same place, one frame later: the goal is now level 2's 400 m, so 400 - 200 leaves 200.
    p.at(200.0f);
    EXPECT_EQ(p.leftText->text, "DISTANCE LEFT: 200M");
    // With the frame above this makes 119 since the clear, one short of the 120 at which the
    // details change.
    p.t.frames(118);
    EXPECT_EQ(p.levels->levelDetails->text, "LEVEL 1\nREACH 200M");
    p.t.frames(1);  // 2 s after the clear
    EXPECT_EQ(p.levels->levelDetails->text, "LEVEL 2\nREACH 400M");
    p.t.frames(120);  // 4 s after it
    EXPECT_EQ(p.levels->GotCoins->object().getInChildren<UiText>()->text, "COINS +10000");
    EXPECT_EQ(p.levels->GotCoins->triggerCount("show"), 1);
    // The second clear pays another 10000, so 100 + 2 x 10000 = 20100.
    p.at(400.5f);
    EXPECT_EQ(p.t.prefs.GetInt(key::level), 3);
    EXPECT_EQ(p.t.prefs.GetInt(key::coins), 20100);
}

TEST(Levels, ALaterLevelCountsFromThisRunsStart) {
    // Goals are 200 m per level, so level 4 asks for 800 m, all of it driven in this run; 799 is
    // not enough.
    Progress p(100000, 4);
    p.at(799);
    EXPECT_EQ(p.t.prefs.GetInt(key::level), 4);
    p.at(800);
    EXPECT_EQ(p.t.prefs.GetInt(key::level), 5);
}

// A stored level below 1 once paid 10000 coins every frame until it reached 1
// (a goal of 0 metres or less is met at the start line): it counts as 1.
TEST(Levels, AStoredLevelBelowOneCountsAsOne) {
    for (int stored : {0, -1, -1000, INT32_MIN}) {
        Progress p(100000, stored);
        // Standing still at 0 m is where a goal of 0 or less would count as reached.
        p.t.frames(30);
        EXPECT_EQ(p.t.prefs.GetInt(key::coins), 100) << stored << ": nothing is paid at the start line";
        EXPECT_EQ(p.levels->levelDetails->text, "LEVEL 1\nREACH 200M") << stored;
        EXPECT_EQ(p.leftText->text, "DISTANCE LEFT: 200M") << stored;
        p.at(200.0f);
        EXPECT_EQ(p.t.prefs.GetInt(key::level), 2) << stored;
        EXPECT_EQ(p.t.prefs.GetInt(key::coins), 10100) << stored;
    }
}

}  // namespace
}  // namespace rl
