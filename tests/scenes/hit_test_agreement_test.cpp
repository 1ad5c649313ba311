// The router's hit test walks only the canvases, not the whole drawn scene:
// on the game's own screens it must meet, at every point, what a press meets
// on the whole list as it is drawn (the same button, the same covering panel,
// or nothing).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_door.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_router.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct Screen {
    const char* name;
    const char* scene;
    std::vector<const char*> presses;  // made in turn, a second apart
    int w = 1280, h = 720;
};

// Points over the whole canvas and a little beyond, and the centre and
// corners of every showing button, where a mismatch would matter most.
std::vector<Vec2> probes(Scene& scene) {
    const Vec2 c = scene.canvasSize();
    std::vector<Vec2> out;
    for (int i = -1; i <= 33; ++i)
        for (int j = -1; j <= 19; ++j) out.push_back({c.x * i / 32.0f, c.y * j / 18.0f});
    for (UiButton* b : scene.getAll<UiButton>()) {
        if (!b->object().showing()) continue;
        const UiTarget t = UiRouter::target(scene, *b);
        const Rect r = t.rect;
        for (Vec2 p : {r.centre(), Vec2{r.x + 1, r.y + 1}, Vec2{r.x + r.w - 1, r.y + r.h - 1}}) out.push_back(p);
    }
    return out;
}

TEST(HitTest, MeetsWhatThePressMeetsOnTheWholeDrawnListOnEveryScreen) {
    const Screen screens[] = {
        {"splash", kSplashScene, {}},
        {"main menu", kMainMenuScene, {}},
        {"settings", kMainMenuScene, {"OnSettingsClick"}},
        {"vehicles", kMainMenuScene, {"OnVehiclePress"}},
        {"stages", kMainMenuScene, {"OnStagePress"}},
        {"tuning", kMainMenuScene, {"OnTuningClick"}},
        {"driving", kGameplayScene, {}},
        {"driving, wide", kGameplayScene, {}, 2560, 1080},
        {"paused", kGameplayScene, {"OnPausePress"}},
        {"upright", kGameplayScene, {}, 720, 1280},
    };
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        test::TestEngine t;
        GameAssets assets;
        t.engine.setWindowSize(s.w, s.h);
        registerGameScenes(t.engine, assets);
        t.engine.loadScene(s.scene);
        t.frames(240);  // past the splash's wait and the run's first popup
        for (const char* press : s.presses) {
            ASSERT_TRUE(test::tap(t, press));
            t.frames(60);
        }
        Scene& scene = t.scene();
        const DrawList drawn = buildDrawList(scene);
        int buttons = 0, panels = 0;
        for (Vec2 p : probes(scene)) {
            const UiHit want = UiRouter::hitIn(drawn, p);
            const UiHit got = UiRouter::hitAt(scene, p);
            EXPECT_EQ(got.button, want.button) << "at " << p.x << ", " << p.y << ": " << UiRouter::describe(got)
                                               << " instead of " << UiRouter::describe(want);
            EXPECT_EQ(got.panel, want.panel) << "at " << p.x << ", " << p.y << ": " << UiRouter::describe(got)
                                             << " instead of " << UiRouter::describe(want);
            buttons += want.button != nullptr;
            panels += want.panel != nullptr;
        }
        EXPECT_GT(buttons + panels, 0) << "the screen offers nothing to press";
    }
}

}  // namespace
}  // namespace rl
