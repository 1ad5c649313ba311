// The game's screens as a player goes through them: after every frame, the
// layout the engine kept (done again only when something it reads changed)
// is exactly what a fresh layout makes of the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_door.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// Every object's place and every widget's size, in hierarchy order.
std::vector<float> poses(Scene& s) {
    std::vector<float> out;
    auto add = [&](Vec2 v) { out.insert(out.end(), {v.x, v.y}); };
    std::vector<const SceneObject*> stack;
    for (auto it = s.roots().rbegin(); it != s.roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        add(o->localPosition().xy());
        if (const auto* c = o->get<UiImage>()) add(c->size);
        if (const auto* c = o->get<UiPanel>()) add(c->size);
        if (const auto* c = o->get<UiButton>()) add(c->size);
        if (const auto* c = o->get<UiText>()) add(c->size);
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

// Plays `frames` frames, checking after each.
void playChecked(test::TestEngine& t, int frames) {
    for (int f = 0; f < frames; ++f) {
        t.frames(1);
        const std::vector<float> kept = poses(t.scene());
        layoutScene(t.scene(), t.engine.windowFit().canvas);
        ASSERT_EQ(kept, poses(t.scene())) << "frame " << f << " of scene " << t.scene().name();
    }
}

TEST(LayoutKept, EveryFrameOfTheMenusAndARunStandsAsAFreshLayoutPlacesIt) {
    test::TestEngine t;
    GameAssets assets;
    t.engine.setWindowSize(2400, 1080);
    registerGameScenes(t.engine, assets);
    t.engine.loadScene(kSplashScene);
    playChecked(t, 200);
    ASSERT_TRUE(test::tap(t, "OnTap"));
    playChecked(t, 60);
    for (const char* press : {"OnSettingsClick", "OnSettingsBack", "OnVehiclePress", "OnRightArrowClick"}) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(test::tap(t, press));
        playChecked(t, 40);
    }
    t.engine.loadScene(kGameplayScene);
    playChecked(t, 60);
    ASSERT_TRUE(test::holdDown(t.engine, "OnAcceleratorHoldDown", 3));
    playChecked(t, 900);  // coins picked up fly to the counter
    ASSERT_TRUE(test::tap(t, "OnPausePress"));
    playChecked(t, 30);
    t.engine.setWindowSize(1024, 768);
    playChecked(t, 10);
}

}  // namespace
}  // namespace rl
