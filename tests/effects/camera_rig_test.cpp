#include "effects/camera_rig.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/autopilot.hpp"
#include "feel_run.hpp"
#include "front_door.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"

namespace rl {
namespace {

struct Shape {
    int w, h;
};
// Landscape: upright, the run stands still behind the screen that asks to
// turn the phone, and no world is drawn.
const Shape kShapes[] = {{1280, 720}, {2400, 1080}, {2560, 1080}, {1024, 768}};

// Where the live vehicle is drawn on the canvas, as the camera shows it.
Vec2 onCanvas(test::FeelRun& run) {
    const Camera* cam = run.scene().camera();
    return worldToCanvas(cam->object().position().xy(), cam->pixelsPerMetre, run.scene().canvasSize())
        .apply(run.vehicle->position().xy());
}

TEST(CameraRig, TheVehicleStaysInViewAtEveryShapeAndTheViewLeadsTheWayItGoes) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h);
        test::FeelRun run;
        run.engine.setWindowSize(shape.w, shape.h);
        const CameraRig* rig = run.scene().find("CameraRig")->get<CameraRig>();
        Autopilot pilot;
        run.engine.setInputStep([&] { pilot.drive(run.engine); });
        int ahead = 0, fast = 0, dropped = 0, descending = 0;
        float worst = 1e9f;  // the least room left between the vehicle and an edge, canvas pixels
        for (int frame = 0; frame < 60 * 40 && !run.frozen(); ++frame) {
            run.frames(1);
            const Rect view = visibleCanvas(run.engine.windowFit());
            const Vec2 at = onCanvas(run);
            worst = std::min({worst, at.x - view.x, view.x + view.w - at.x, at.y - view.y, view.y + view.h - at.y});
            const Vec2 v = run.body().getLinearVelocity();
            if (v.x > 6.0f) ++fast, ahead += rig->lead().x > rig->restLead.x + 1.0f;
            if (v.y < -4.0f) ++descending, dropped += rig->lead().y < rig->restLead.y - 0.5f;
        }
        EXPECT_GT(worst, 100.0f) << "the vehicle comes within that many pixels of an edge";
        ASSERT_GT(fast, 600) << "the run never got going";
        EXPECT_GT(ahead, fast * 8 / 10) << "at speed the view looks ahead";
        ASSERT_GT(descending, 20) << "the run never went downhill";
        EXPECT_GT(dropped, descending / 2) << "going down, the view drops to show where";
    }
}

TEST(CameraRig, ReversingTurnsTheLookBehind) {
    test::FeelRun run;
    const CameraRig* rig = run.scene().find("CameraRig")->get<CameraRig>();
    const float atRest = rig->lead().x;
    // The brake pedal reverses a standing vehicle.
    ASSERT_TRUE(test::holdDown(run.engine, "OnBrakeHoldDown", 12));
    run.frames(180);
    ASSERT_LT(run.body().getLinearVelocity().x, -3.0f) << "reversing";
    EXPECT_LT(rig->lead().x, atRest - 0.8f) << "the view comes round behind";
}

}  // namespace
}  // namespace rl
