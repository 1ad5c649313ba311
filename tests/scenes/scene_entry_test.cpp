// What a scene or a screen shows the moment it appears is what it keeps
// showing. The first frame of a scene is drawn before any begin, and a
// component whose object is hidden begins only once it first shows, so
// anything built showing that a begin hides would be on screen, and take
// presses, until then (an empty purchase popup once covered the main menu for
// good, because the stage list that hides it begins only when its panel opens).
// The same holds for how they are drawn: nothing dims or vanishes as the
// begins run (a screen that fades in on its first frame must be built
// unseen, not drawn whole for a frame and then faded from nothing).
// Checked on a first launch, the state the scenes are built in.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "front_door.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/draw_list.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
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

// How opaque each drawn object is, by path.
std::map<std::string, float> drawn(Scene& s) {
    std::map<std::string, float> out;
    const DrawList list = buildDrawList(s);
    auto add = [&](const DrawItem& it) {
        float& a = out[it.component->object().path()];
        a = std::max(a, it.alpha);
    };
    for (const DrawItem& it : list.world) add(it);
    for (const auto& g : list.canvases)
        for (const DrawItem& it : g) add(it);
    return out;
}

// What was drawn at first (of the subtree at `under`) and is fainter, or
// gone, a frame later.
std::string dimmed(const std::map<std::string, float>& first, const std::map<std::string, float>& later,
                   const std::string& under = "") {
    std::string out;
    for (const auto& [path, alpha] : first) {
        if (path != under && path.rfind(under + (under.empty() ? "" : "/"), 0) != 0) continue;
        auto it = later.find(path);
        if (it == later.end() || it->second < alpha - 1e-3f) out += " " + path;
    }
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
        const std::map<std::string, float> firstFrame = drawn(g.t.scene());
        g.t.frames(1);
        EXPECT_EQ(dimmed(firstFrame, drawn(g.t.scene())), "") << name << ": drawn at first, dimmed by a begin";
        g.t.frames(29);
        EXPECT_EQ(vanished(built, showing(g.t.scene())), "") << name << ": built showing, hidden by a begin";
    }
}

TEST(SceneEntry, EveryMenuScreenOpensAsItStays) {
    struct Case {
        const char* what;
        std::vector<const char*> before;  // presses that lead there
        const char* opens;
        const char* screen;  // what it opens (the home screen may fade out on purpose)
    };
    const Case cases[] = {
        {"stage list", {}, "OnStagePress", "Canvas/HomeScreen/StagePanel"},
        {"settings", {}, "OnSettingsClick", "Canvas/SettingsPanel"},
        {"tuning", {}, "OnTuningClick", "Canvas/TuningScreen"},
        {"vehicle purchase", {"OnRightArrowClick"}, "HighlightedLockClick", "Canvas/BuyPopup"},
        {"stage purchase", {"OnStagePress"}, "OnDesertFadeClick", "Canvas/StageBuyPopup"},
    };
    for (const Case& c : cases) {
        Game g;
        g.t.engine.loadScene(kMainMenuScene);
        g.t.frames(1);
        for (const char* press : c.before) {
            ASSERT_TRUE(test::tap(g.t, press)) << c.what;
            g.t.frames(30);
        }
        ASSERT_TRUE(test::tap(g.t, c.opens)) << c.what;
        const std::set<std::string> opened = showing(g.t.scene());
        const std::map<std::string, float> firstFrame = drawn(g.t.scene());
        g.t.frames(1);
        EXPECT_EQ(dimmed(firstFrame, drawn(g.t.scene()), c.screen), "")
            << c.what << ": drawn when it opened, then dimmed";
        g.t.frames(29);
        EXPECT_EQ(vanished(opened, showing(g.t.scene())), "") << c.what << ": shown when it opened, then hidden";
    }
}

TEST(SceneEntry, TheSplashContinueControlFadesInWithoutAFlash) {
    Game g;
    g.t.engine.loadScene(kSplashScene);
    for (int i = 0; i < 240 && !g.t.scene().find("ContinueButton")->showing(); ++i) g.t.frames(1);
    ASSERT_TRUE(g.t.scene().find("ContinueButton")->showing());
    const std::map<std::string, float> shown = drawn(g.t.scene());
    g.t.frames(1);
    EXPECT_EQ(dimmed(shown, drawn(g.t.scene()), "Canvas/ContinueButton"), "");
}

}  // namespace
}  // namespace rl
