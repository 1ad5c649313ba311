// What a scene or a screen shows the moment it appears is what it keeps
// showing. The first frame of a scene is drawn before any begin, and a
// component whose object is hidden begins only once it first shows, so
// anything built showing that a begin hides would be on screen, and take
// presses, until then (an empty purchase popup once covered the main menu for
// good, because the stage list that hides it begins only when its panel opens).
// Checked on a first launch, the state the scenes are built in.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "front_door.hpp"
#include "platform/scene.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scene_names.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

void collect(const SceneObject& o, std::set<std::string>& out) {
    if (!o.showing()) return;
    out.insert(o.path());
    for (auto& ch : o.children()) collect(*ch, out);
}

std::set<std::string> showing(Scene& s) {
    std::set<std::string> out;
    for (auto& r : s.roots()) collect(*r, out);
    return out;
}

// What was showing at first and is gone once the begins have run.
std::string vanished(const std::set<std::string>& first, const std::set<std::string>& later) {
    std::string out;
    for (const std::string& p : first)
        if (!later.count(p)) out += " " + p;
    return out;
}

struct Game {
    test::TestEngine t;
    GameAssets assets;
    Game() {
        t.engine.registerScene(kSplashScene, [this](Scene& s) { buildSplashScene(s, assets); });
        t.engine.registerScene(kMainMenuScene, [this](Scene& s) { buildMainMenuScene(s, assets); });
        t.engine.registerScene(kGameplayScene, [this](Scene& s) { buildGameplayScene(s, assets); });
    }
};

TEST(SceneEntry, EverySceneIsBuiltAsItsBeginsLeaveIt) {
    for (const char* name : {kSplashScene, kMainMenuScene, kGameplayScene}) {
        Game g;
        g.t.engine.loadScene(name);
        const std::set<std::string> built = showing(g.t.scene());
        g.t.frames(30);
        EXPECT_EQ(vanished(built, showing(g.t.scene())), "") << name << ": built showing, hidden by a begin";
    }
}

TEST(SceneEntry, EveryMenuScreenOpensAsItStays) {
    struct Case {
        const char* what;
        std::vector<const char*> before;  // presses that lead there
        const char* opens;
    };
    for (const Case& c : {Case{"stage list", {}, "OnStagePress"}, Case{"settings", {}, "OnSettingsClick"},
                          Case{"tuning", {}, "OnTuningClick"},
                          Case{"vehicle purchase", {"OnRightArrowClick"}, "HighlightedLockClick"},
                          Case{"stage purchase", {"OnStagePress"}, "OnDesertFadeClick"}}) {
        Game g;
        g.t.engine.loadScene(kMainMenuScene);
        g.t.frames(1);
        for (const char* press : c.before) {
            ASSERT_TRUE(test::tap(g.t, press)) << c.what;
            g.t.frames(30);
        }
        ASSERT_TRUE(test::tap(g.t, c.opens)) << c.what;
        const std::set<std::string> opened = showing(g.t.scene());
        g.t.frames(30);
        EXPECT_EQ(vanished(opened, showing(g.t.scene())), "") << c.what << ": shown when it opened, then hidden";
    }
}

}  // namespace
}  // namespace rl
