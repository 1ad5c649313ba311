/*
 * Checks the ground at three levels: the sampled curve, a TerrainShape that feeds the
 * ChainCollider on its object and shares its samples with copies, and the finished templates. The
 * templates can follow one another in any order because each starts at (0, 0), ends at (111, 0)
 * and is level at both ends.
 */
#include "platform/render/terrain_shape.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/ui_image.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/ground_templates.hpp"
#include "terrain/instantiate_new_ground.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

TEST(TerrainShape, TheCurvePassesThroughItsPointsAndLeavesTheEndsFlat) {
    const std::vector<Vec2> pts{{0, 0}, {10, 3}, {25, -2}, {40, 0}};
    const auto c = sampleGroundCurve(pts, 0.5f);
    for (Vec2 p : pts) {
        // Each control point must itself be a sample, so that no peak or dip is cut off between
        // two steps.
        bool hit = false;
        for (Vec2 q : c) hit = hit || (std::fabs(q.x - p.x) < 1e-4f && std::fabs(q.y - p.y) < 1e-4f);
        EXPECT_TRUE(hit) << p.x;
    }
    for (size_t i = 1; i < c.size(); ++i) {
        EXPECT_GT(c[i].x, c[i - 1].x);
        // The extra 0.0001 allows for rounding of the 0.5 step.
        EXPECT_LE(c[i].x - c[i - 1].x, 0.5001f);
    }
    // Finely sampled, the chords at the two ends are level.
    const auto f = sampleGroundCurve(pts, 0.02f);
    const size_t n = f.size() - 1;
    // The tolerance lets the curve rise by at most about 0.0002 over the first 0.02.
    EXPECT_NEAR((f[1].y - f[0].y) / (f[1].x - f[0].x), 0.0f, 0.01f);
    EXPECT_NEAR((f[n].y - f[n - 1].y) / (f[n].x - f[n - 1].x), 0.0f, 0.01f);
}

TEST(TerrainShape, FeedsItsColliderAndCopiesShareTheSamples) {
    test::TestEngine t;
    // Left empty, since only their addresses are compared.
    TerrainProfile a, b;
    const TerrainShape* templ = nullptr;
    t.load("T", [&](Scene& s) {
        SceneObject& o = s.addTemplate("Piece", "Ground");
        o.add<ChainCollider>();
        auto& shape = o.add<TerrainShape>();
        shape.setProfile(&a);
        shape.setControlPoints({{0, 0}, {5, 2}, {10, 0}});
        templ = &shape;
    });
    // No frame has run yet: the collider must have its points from the set-up alone.
    ASSERT_EQ(templ->object().get<ChainCollider>()->points, templ->curve());
    EXPECT_NEAR(templ->heightAt(5.0f), 2.0f, 1e-4f);
    SceneObject& copy = t.scene().instantiate(templ->object());
    auto* shape = copy.get<TerrainShape>();
    EXPECT_EQ(shape->geometry(), templ->geometry());
    EXPECT_EQ(shape->profile(), &a);
    // The profile belongs to each copy, unlike the samples: giving this one b must leave the
    // template on a.
    shape->setProfile(&b);
    EXPECT_EQ(shape->profile(), &b);
    EXPECT_EQ(templ->profile(), &a);
    t.frames(1);
    EXPECT_TRUE(copy.get<ChainCollider>()->inWorld());
    EXPECT_EQ(copy.get<ChainCollider>()->tag(), "Ground");
}

TEST(GroundTemplates, EveryTemplateJoinsAnyOtherAndCarriesWhatTheChainNeeds) {
    test::TestEngine t;
    GameAssets assets;
    std::vector<const SceneObject*> templates;
    t.load("T", [&](Scene& s) { templates = buildGroundTemplates(s, assets); });
    ASSERT_GE(templates.size(), 4u);
    for (const SceneObject* root : templates) {
        SCOPED_TRACE(root->name());
        EXPECT_EQ(root->tag(), "Ground");
        const TerrainShape* shape = root->get<TerrainShape>();
        ASSERT_NE(shape, nullptr);
        ASSERT_NE(root->get<ChainCollider>(), nullptr);
        const auto& c = shape->curve();
        EXPECT_EQ(c.front(), (Vec2{0, 0}));
        EXPECT_EQ(c.back(), (Vec2{111, 0}));
        // Level at both ends, so any template follows any other without a kink.
        const auto f = sampleGroundCurve(shape->controlPoints(), 0.02f);
        // The first sample is (0, 0), so y / x is the slope of the first chord.
        EXPECT_NEAR(f[1].y / f[1].x, 0.0f, 0.01f);
        EXPECT_NEAR(f[f.size() - 2].y / (111.0f - f[f.size() - 2].x), 0.0f, 0.01f);
        EXPECT_EQ(root->getAllInChildren<InstantiateNewGround>().size(), 1u);
        auto* trig = root->getInChildren<InstantiateNewGround>();
        ASSERT_NE(trig->object().get<BoxCollider>(), nullptr);
        EXPECT_TRUE(trig->object().get<BoxCollider>()->isTrigger);
        EXPECT_EQ(trig->object().getInParent<TerrainShape>(), shape);
        auto images = root->getAllInChildren<UiImage>();
        ASSERT_GE(images.size(), 29u);
        // Active in the template, because the stages hide an image by its colour.
        for (size_t i = 0; i < 29; ++i) EXPECT_TRUE(images[i]->object().activeSelf());
    }
}

}  // namespace
}  // namespace rl
