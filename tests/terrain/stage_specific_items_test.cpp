/*
 * Checks which stages keep a prop with StageSpecificItems active, with all four flags set and with
 * one flag at a time. Each check builds a new engine, so no state passes from one to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/scene.hpp"
#include "progress/store_keys.hpp"
#include "terrain/stage_specific_items.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

bool shownOn(const std::string& stage, bool rock, bool snow, bool generic, bool desert) {
    test::TestEngine t;
    // Stored before the load, so that the component finds the stage however early it reads it.
    t.prefs.SetString(key::stage, stage);
    t.load("Props", [&](Scene& s) {
        auto& p = s.addRoot("Prop").add<StageSpecificItems>();
        p.rock = rock;
        p.snow = snow;
        p.generic = generic;
        p.desert = desert;
    });
    t.frames(1);
    return t.scene().find("Prop")->activeSelf();
}

// The empty name and an unknown one hide the prop even with every flag set.
TEST(StageSpecificItems, AllFlagsShowOnFiveStagesAndHideOnMoonAndRocky) {
    const struct {
        const char* stage;
        bool shown;
    } cases[] = {{"hills", true}, {"road", true},   {"desert", true}, {"snow", true},    {"terrain", true},
                 {"moon", false}, {"rocky", false}, {"", false},      {"volcano", false}};
    for (const auto& c : cases) EXPECT_EQ(shownOn(c.stage, true, true, true, true), c.shown) << c.stage;
}

TEST(StageSpecificItems, EachFlagKeepsItsOwnStages) {
    const char* stages[] = {"hills", "desert", "road", "moon", "terrain", "rocky", "snow"};
    for (const char* s : stages) {
        const std::string id = s;
        // generic covers two stages, each other flag one; moon and rocky belong to no flag, so all
        // expectations are false there.
        EXPECT_EQ(shownOn(id, false, false, true, false), id == "hills" || id == "road") << "generic on " << id;
        EXPECT_EQ(shownOn(id, true, false, false, false), id == "terrain") << "rock on " << id;
        EXPECT_EQ(shownOn(id, false, true, false, false), id == "snow") << "snow on " << id;
        EXPECT_EQ(shownOn(id, false, false, false, true), id == "desert") << "desert on " << id;
        EXPECT_FALSE(shownOn(id, false, false, false, false)) << id;
    }
}

}  // namespace
}  // namespace rl
