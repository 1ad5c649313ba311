#include "effects/crash_effect.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "feel_run.hpp"
#include "front_door.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/ui/ui_panel.hpp"
#include "run/fuel_management.hpp"

namespace rl {
namespace {

// Drops the vehicle onto its roof and plays until the crash freezes the run.
void crash(test::FeelRun& run) {
    const Vec3 p = run.vehicle->position();
    run.vehicle->setPosition({p.x, p.y + 1.6f, 0});
    run.vehicle->setRotation(180);
    run.body().setLinearVelocity({0, -2});
    for (int i = 0; i < 240 && !run.frozen(); ++i) run.frames(1);
    ASSERT_TRUE(run.frozen());
}

Vec2 cameraAt(test::FeelRun& run) { return run.scene().camera()->object().position().xy(); }

// How opaque the panel is drawn: its card's alpha in the draw list.
float drawnAlpha(test::FeelRun& run, const SceneObject& panel) {
    for (const auto& canvas : buildDrawList(run.scene()).canvases)
        for (const DrawItem& it : canvas)
            if (it.kind == DrawItem::Kind::Panel && &it.component->object() == &panel) return it.alpha;
    return 0.0f;
}

TEST(CrashEffect, TheFrozenRunShakesAndBurstsThenThePanelComesInAndCanBePressedThroughout) {
    test::FeelRun run;
    crash(run);
    const SceneObject& offer = *run.scene().find("MAIN")->get<FuelManagement>()->watchAdPanel;
    EXPECT_LT(drawnAlpha(run, offer), 0.2f) << "the crash is seen first";
    EXPECT_TRUE(test::reachable(run.engine, "OnWatchNo")) << "yet the offer answers at once";

    // The run stays frozen while the view shakes and the burst flies.
    const SceneObject* sensor = run.vehicle->find("CrashSensor");
    const auto* sparks = sensor->find("CrashSparks")->get<ParticleEmitter>();
    ASSERT_FALSE(sparks->particles().empty());
    const Vec2 sparkFrom = sparks->particles().front().position;
    float moved = 0.0f;
    const Vec2 before = cameraAt(run);
    for (int i = 0; i < 12; ++i) {
        run.frames(1);
        moved = std::max(moved, (cameraAt(run) - before).length());
    }
    EXPECT_TRUE(run.frozen());
    EXPECT_GT(moved, 0.1f) << "metres the view shook";
    EXPECT_GT((sparks->particles().front().position - sparkFrom).length(), 0.3f) << "sparks fly over the frozen run";

    // Within a second the shake has died down and the panel is fully in.
    run.frames(48);
    const Vec2 settled = cameraAt(run);
    run.frames(5);
    EXPECT_LT((cameraAt(run) - settled).length(), 1e-4f);
    EXPECT_GT(drawnAlpha(run, offer), 0.99f);
    EXPECT_EQ(sensor->get<CrashEffect>()->plays(), 1);
    ASSERT_TRUE(test::tap(run.engine, "OnWatchNo"));
}

}  // namespace
}  // namespace rl
