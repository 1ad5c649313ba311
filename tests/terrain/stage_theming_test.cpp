/*
 * Builds the gameplay scene once for each stage and compares the camera, the ground profile and 29
 * background images with a table of expected looks. Themed stores the stage, loads the scene and
 * runs a frame; newest() then gives the last segment of the chain, and fire() lengthens it by
 * calling the trigger's handler directly, with no vehicle driving. The same checks run on the
 * opening segment and on later ones, because each new segment must get its look again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/stages.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/terrain_shape.hpp"
#include "platform/ui/ui_image.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/ground_templates.hpp"
#include "scenes/scenes.hpp"
#include "terrain/ground_manager.hpp"
#include "terrain/instantiate_new_ground.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// A hidden image is recognised by this colour, with alpha 0, and not by an inactive object.
constexpr Color kClear{1, 1, 1, 0};
constexpr Color kWhite{1, 1, 1, 1};

struct Themed {
    test::TestEngine t;
    GameAssets assets;
    GroundManager* ground = nullptr;
    Camera* camera = nullptr;
    Color sceneCamera;

    explicit Themed(const std::string& stage) {
        t.prefs.SetString(key::stage, stage);
        t.load("Gameplay", [this](Scene& s) { buildGameplayScene(s, assets); });
        ground = t.scene().find("MAIN")->get<GroundManager>();
        camera = ground->cam;
        // Read before the first frame, as the reference for a stage that must leave the camera
        // alone.
        sceneCamera = camera->background;
        t.frames(1);
    }
    SceneObject* newest() {
        auto segs = ground->segments();
        EXPECT_FALSE(segs.empty());
        return segs.empty() ? nullptr : segs.back();
    }
    std::vector<UiImage*> images(SceneObject* seg) { return seg->getAllInChildren<UiImage>(); }
    void fire() {
        auto* trigger = newest()->getInChildren<InstantiateNewGround>();
        // A fatal failure only returns from this method, so a caller that must stop as well wraps
        // the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(trigger, nullptr);
        // The entering collider is not looked at; any will do.
        trigger->onTriggerContact(*t.scene().getAll<Collider>().front());
        t.frames(1);
    }
};

struct Row {
    const char* stage;
    Color image0, image1, camera;
    // Index into kStages; 0 for hills means that kStages[0].ground itself is expected, compared by
    // address.
    int profile;
    bool random;  // each picture drawn from all of the stage's; else always the first
};

const Row kTable[] = {
    {"hills", {0.7882f, 0.9019f, 0.9803f, 1}, {0.9725f, 0.9921f, 0.996f, 1}, {0.483f, 0.917f, 1, 1}, 0, true},
    {"desert", {0.9803f, 0.6039f, 0.2352f, 1}, {0.996f, 0.7098f, 0.3921f, 1}, {0.9921f, 0.7098f, 0.3921f, 1}, 1, false},
    {"road", {0.7882f, 0.9019f, 0.9803f, 1}, {0.9725f, 0.9921f, 0.996f, 1}, {0.741f, 0.937f, 0.895f, 1}, 2, true},
    {"moon", kClear, kClear, {0.0117f, 0.0235f, 0.2588f, 1}, 3, true},
    {"terrain", {0.0196f, 0.0705f, 0.1647f, 1}, {0.3215f, 0.6431f, 0.8196f, 1}, {1, 0.902f, 0.853f, 1}, 4, true},
    {"rocky", {1, 0.3921f, 0.0509f, 1}, {1, 0.9411f, 0.5725f, 1}, {1, 0.902f, 0.853f, 1}, 5, false},
    {"snow", {0.2627f, 0.7764f, 0.8588f, 1}, {0.2235f, 0.349f, 0.6078f, 1}, {0.2235f, 0.349f, 0.678f, 1}, 6, false},
};

// The pictures a segment of this stage may show on image i (2 to 28): those
// of its entry in the table of stages.
void expectPictures(const Row& row, const std::vector<UiImage*>& im, bool first) {
    const std::string stage = row.stage;
    const StageBackgrounds& bg = findStage(stage)->backgrounds;
    for (size_t i = 2; i < 29; ++i) {
        SCOPED_TRACE("image " + std::to_string(i));
        // Images 2 to 4 belong to every stage but moon, 5 to 28 to moon alone: image 4 is white on
        // hills and clear on moon, image 5 the reverse.
        const bool moonLayer = i >= 5;
        const bool shown = stage == "moon" ? moonLayer : !moonLayer;
        if (!shown) {
            EXPECT_EQ(im[i]->color, kClear);
            continue;
        }
        EXPECT_EQ(im[i]->color, kWhite);
        const std::string& s = im[i]->sprite.name;
        if (stage == "terrain" && first && i == 2) {
            EXPECT_EQ(s, bg.opening) << "the first segment's first picture";
            continue;
        }
        if (stage == "terrain") {
            EXPECT_NE(s, bg.opening) << "only on the first segment's image 2";
        }
        // Drawn pictures are checked for membership only, so the test does not depend on the order
        // of the draws.
        if (row.random) {
            EXPECT_NE(std::find(bg.pictures.begin(), bg.pictures.end(), s), bg.pictures.end()) << s;
        } else {
            EXPECT_EQ(s, bg.pictures[0]);
        }
    }
}

TEST(StageTheming, EveryStageLooksAsItsRowSays) {
    for (const Row& row : kTable) {
        SCOPED_TRACE(row.stage);
        Themed th(row.stage);
        GroundManager& g = *th.ground;
        EXPECT_EQ(g.currentLevel, row.stage);
        EXPECT_EQ(th.camera->background, row.camera);
        ASSERT_EQ(g.currentTexture, &kStages[static_cast<size_t>(row.profile)].ground);
        EXPECT_EQ(g.currentTexture->name, row.stage);
        ASSERT_NE(th.newest(), nullptr);
        auto first = th.images(th.newest());
        // Fatal, because the checks below index the images up to 28.
        ASSERT_GE(first.size(), 29u);
        EXPECT_EQ(th.newest()->get<TerrainShape>()->profile(), g.currentTexture);
        EXPECT_EQ(first[0]->color, row.image0);
        EXPECT_EQ(first[1]->color, row.image1);
        expectPictures(row, first, true);
        // Twelve more segments give the random stages many draws, and show that the opening
        // picture of terrain does not come back.
        for (int n = 0; n < 12; ++n) {
            ASSERT_NO_FATAL_FAILURE(th.fire());
            auto im = th.images(th.newest());
            ASSERT_GE(im.size(), 29u);
            EXPECT_EQ(im[0]->color, row.image0);
            EXPECT_EQ(im[1]->color, row.image1);
            expectPictures(row, im, false);
        }
        EXPECT_EQ(th.camera->background, row.camera) << "set once";
        EXPECT_EQ(g.currentTexture, &kStages[static_cast<size_t>(row.profile)].ground);
    }
}

TEST(StageTheming, TheBackgroundLayersOfOneSegmentAreDrawnApart) {
    // Over a few hills segments both generic pictures show up side by side.
    Themed th("hills");
    bool mixed = false;
    for (int n = 0; n < 20 && !mixed; ++n) {
        auto im = th.images(th.newest());
        // False only if images 2, 3 and 4 all show one picture; a single draw per segment would
        // keep it false through all 20 rounds.
        mixed = !(im[2]->sprite == im[3]->sprite && im[3]->sprite == im[4]->sprite);
        th.fire();
    }
    EXPECT_TRUE(mixed);
}

TEST(StageTheming, AnUnknownStageLeavesEverythingClear) {
    for (const char* id : {"volcano", ""}) {
        SCOPED_TRACE(id);
        Themed th(id);
        EXPECT_EQ(th.camera->background, th.sceneCamera);
        EXPECT_EQ(th.ground->currentTexture, nullptr);
        // Reads the opening segment and three chained ones; the segment added by the last fire()
        // is not read.
        for (int n = 0; n < 4; ++n) {
            auto im = th.images(th.newest());
            for (size_t i = 0; i < 29; ++i) EXPECT_EQ(im[i]->color, kClear) << i;
            // The chained ground keeps its template's look rather than none.
            EXPECT_NE(th.newest()->get<TerrainShape>()->profile(), nullptr);
            th.fire();
        }
    }
}

}  // namespace
}  // namespace rl
