#include <gtest/gtest.h>

#include "platform/body_2d.hpp"
#include "platform/ui_button.hpp"
#include "platform/ui_router.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "scenes/vehicle_tuning.hpp"
#include "test_engine.hpp"
#include "vehicle/my_car_controller.hpp"
#include "vehicle/player_state.hpp"

namespace rl {
namespace {

const char* kVehicles[] = {"jeep", "bike", "fwheel", "car1", "car2"};

struct GameplayRun {
    test::TestEngine t;
    GameAssets assets;
    PlayerState* player = nullptr;

    explicit GameplayRun(const char* storedVehicle) {
        if (storedVehicle) t.prefs.SetString("vehicle", storedVehicle);
        t.load("Gameplay", [this](Scene& s) { buildGameplayScene(s, assets); });
        player = t.scene().find("MAIN")->get<PlayerState>();
        t.frames(1);
    }
    SceneObject* vehicle(const char* id) { return t.scene().find(id); }
};

TEST(VehicleActivation, TheStoredVehicleIsTheOnlyLiveOne) {
    for (const char* id : kVehicles) {
        GameplayRun run(id);
        for (const char* other : kVehicles)
            EXPECT_EQ(run.vehicle(other)->activeSelf(), std::string(other) == id) << id << " / " << other;
        SceneObject* live = run.t.scene().findWithTag("Player");
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->parent(), run.vehicle(id));
        ASSERT_NE(run.player->controller(), nullptr);
        EXPECT_EQ(run.player->controller(), live->get<MyCarController>());
        EXPECT_TRUE(run.player->controller()->HasFuel);
        EXPECT_EQ(run.t.log.captured().front(), id) << "the stored id is logged";
    }
}

TEST(VehicleActivation, AnUnknownStoredVehicleDrivesTheJeepAndKeepsTheValue) {
    GameplayRun run("tank");
    EXPECT_TRUE(run.vehicle("jeep")->activeSelf());
    for (const char* other : {"bike", "fwheel", "car1", "car2"}) EXPECT_FALSE(run.vehicle(other)->activeSelf());
    EXPECT_EQ(run.t.prefs.GetString("vehicle"), "tank");
    ASSERT_NE(run.player->controller(), nullptr);
    const auto& lines = run.t.log.captured();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("unknown vehicle") != std::string::npos; }),
              1);
}

TEST(Pedals, OnScreenPedalsSetAndClearTheDriveFlags) {
    GameplayRun run("jeep");
    Scene& s = run.t.scene();
    UiButton* gas = UiRouter::findByHandler(s, "OnAcceleratorHoldDown", UiRouter::Which::Down);
    UiButton* brake = UiRouter::findByHandler(s, "OnBrakeHoldDown", UiRouter::Which::Down);
    ASSERT_TRUE(gas && brake);
    MyCarController* car = run.player->controller();
    // Two fingers, one on each pedal, through the router as a touch screen does.
    Vec2 gc, gh, bc, bh;
    UiRouter::bounds(*gas, gc, gh);
    UiRouter::bounds(*brake, bc, bh);
    EXPECT_LT(bc.x, 640.0f);
    EXPECT_GT(gc.x, 640.0f);
    EXPECT_GT(bc.y, 360.0f);
    run.t.engine.input().pointer({PointerEvent::Kind::Down, 3, gc});
    run.t.engine.input().pointer({PointerEvent::Kind::Down, 4, bc});
    run.t.frames(1);
    EXPECT_TRUE(car->GoForward);
    EXPECT_TRUE(car->BrakePressed);
    run.t.engine.input().pointer({PointerEvent::Kind::Up, 3, {0, 0}});  // lifted elsewhere
    run.t.frames(1);
    EXPECT_FALSE(car->GoForward);
    EXPECT_TRUE(car->BrakePressed);
    run.t.engine.input().pointer({PointerEvent::Kind::Up, 4, bc});
    run.t.frames(1);
    EXPECT_FALSE(car->BrakePressed);
}

TEST(Tuning, EveryVehicleStaysUnderTheWheelSpinCap) {
    // Box2D turns a body at most 94.2 rad/s at 60 Hz.
    for (const VehicleTuning& v : vehicleTunings())
        EXPECT_LT(v.maxVelocity, 94.2f * v.wheelRadius * 0.95f) << v.id;
}

}  // namespace
}  // namespace rl
