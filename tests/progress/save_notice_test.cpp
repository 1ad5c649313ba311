#include "progress/save_notice.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "fault_vfs.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_router.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "run_binary.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"

namespace rl {
namespace {

// The real menu or run over a store on disk, behind the fault-injecting file
// layer.
struct SavedGame {
    test::FaultVfs vfs;
    test::TempDir dir;
    Log log{false};
    std::unique_ptr<PrefsStore> prefs;
    SilentAudio audio;
    GameAssets assets;
    std::unique_ptr<Engine> engine;

    SavedGame(const char* scene, bool readOnly) {
        // A first start writes the defaults, as on a fresh install.
        for (bool again : {false, true}) {
            test::FaultVfs::readOnlyFiles = again && readOnly;
            engine.reset();
            prefs = PrefsStore::open(dir.path, log, test::FaultVfs::kName);
            engine = std::make_unique<Engine>(*prefs, log, audio, 7);
            engine->registerScene("MainMenu", [this](Scene& s) { buildMainMenuScene(s, assets); });
            engine->registerScene("Gameplay", [this](Scene& s) { buildGameplayScene(s, assets); });
            engine->loadScene(scene);
            frames(2);
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60.0);
    }
    SaveNotice& notice() { return *engine->scene()->find("SaveNotice")->get<SaveNotice>(); }
    SceneObject& box() { return *notice().box; }
    const std::string& reason() { return notice().reason->text; }
};

struct NoticeCase {
    const char* scene;
    bool readOnly;
};

class SaveNoticeShows : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(SaveNoticeShows, OnlyWhileSavingFailsAndSaysWhy) {
    const NoticeCase& c = GetParam();
    SavedGame game(c.scene, c.readOnly);
    if (c.readOnly) {
        // Told from the start, before anything is lost.
        EXPECT_TRUE(game.box().showing());
        EXPECT_EQ(game.reason(), "THE SAVE FILE IS READ-ONLY");
        return;
    }
    EXPECT_FALSE(game.box().showing());
    test::FaultVfs::diskFull = true;
    game.prefs->SetInt(key::coins, 123);  // a pickup, a purchase: any write
    game.frames(1);
    EXPECT_TRUE(game.box().showing());
    EXPECT_EQ(game.reason(), "THE DISK IS FULL");
    // Space again: the retry timer writes the value and the notice goes.
    test::FaultVfs::diskFull = false;
    game.prefs->retryIfDue(std::chrono::steady_clock::now() + PrefsStore::kRetryInterval);
    game.frames(1);
    EXPECT_FALSE(game.box().showing());
}

INSTANTIATE_TEST_SUITE_P(Scenes, SaveNoticeShows,
                         ::testing::Values(NoticeCase{"MainMenu", false}, NoticeCase{"MainMenu", true},
                                           NoticeCase{"Gameplay", false}, NoticeCase{"Gameplay", true}),
                         [](const auto& info) {
                             return std::string(info.param.scene) + (info.param.readOnly ? "ReadOnly" : "DiskFull");
                         });

// The card takes the presses that land on it, so it sits where no button of
// its scene is, on any screen the scene shows.
TEST(SaveNoticePlace, CoversNoButton) {
    for (const char* scene : {"MainMenu", "Gameplay"}) {
        SavedGame game(scene, true);
        const SceneObject& box = game.box();
        const UiPanel* card = box.get<UiPanel>();
        ASSERT_NE(card, nullptr);
        const Affine t = box.worldTransform();
        const Vec2 c{t.tx, t.ty}, h{card->size.x / 2, card->size.y / 2};
        EXPECT_GE(c.x - h.x, 0.0f);
        EXPECT_LE(c.y + h.y, 720.0f);
        for (UiButton* b : game.engine->scene()->getAll<UiButton>()) {
            Vec2 bc, bh;
            UiRouter::bounds(*b, bc, bh);
            const bool apart = std::fabs(bc.x - c.x) >= bh.x + h.x || std::fabs(bc.y - c.y) >= bh.y + h.y;
            EXPECT_TRUE(apart) << scene << ": covers " << b->object().path();
        }
    }
}

}  // namespace
}  // namespace rl
