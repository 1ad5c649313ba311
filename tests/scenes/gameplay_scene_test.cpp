/*
 * Starts the gameplay scene with a chosen vehicle id in the preferences and checks which vehicle
 * comes alive and how the pedals drive it. GameplayRun does the shared setup in a fixed order: the
 * preference, the scene, then one frame, after which the tests read the player state, the scene
 * objects and the captured log. The tuning test needs no scene and reads the catalogue alone.
 */
#include <gtest/gtest.h>

#include "catalogue/vehicles.hpp"
#include "front_door.hpp"
#include "platform/physics/body_2d.hpp"
#include "progress/store_keys.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"
#include "vehicle/my_car_controller.hpp"
#include "vehicle/player_state.hpp"

namespace rl {
namespace {

// Inside this unnamed namespace the plain name means this list of ids; the catalogue's table is
// reached as rl::kVehicles, as the tuning test does.
const char* kVehicles[] = {"jeep", "bike", "fwheel", "car1", "car2"};

struct GameplayRun {
    test::TestEngine t;
    GameAssets assets;
    PlayerState* player = nullptr;

    explicit GameplayRun(const char* storedVehicle) {
        // Stored before the load, so the id is there for the build and the begins alike; null
        // leaves the preference unwritten.
        if (storedVehicle) t.prefs.SetString(key::vehicle, storedVehicle);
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
        // front() ties the id to the first captured line, so nothing may be logged ahead of it.
        EXPECT_EQ(run.t.log.captured().front(), id) << "the stored id is logged";
    }
}

TEST(VehicleActivation, AnUnknownStoredVehicleDrivesTheJeepAndKeepsTheValue) {
    GameplayRun run("tank");
    EXPECT_TRUE(run.vehicle("jeep")->activeSelf());
    for (const char* other : {"bike", "fwheel", "car1", "car2"}) EXPECT_FALSE(run.vehicle(other)->activeSelf());
    EXPECT_EQ(run.t.prefs.GetString(key::vehicle), "tank");
    ASSERT_NE(run.player->controller(), nullptr);
    const auto& lines = run.t.log.captured();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("unknown vehicle") != std::string::npos; }),
              1);
}

TEST(Pedals, OnScreenPedalsSetAndClearTheDriveFlags) {
    GameplayRun run("jeep");
    Engine& e = run.t.engine;
    const UiTarget gas = test::onScreen(e, "OnAcceleratorHoldDown", UiRouter::Which::Down);
    const UiTarget brake = test::onScreen(e, "OnBrakeHoldDown", UiRouter::Which::Down);
    ASSERT_TRUE(gas.button && brake.button);
    // Bottom right and bottom left, under the thumbs.
    EXPECT_LT(brake.rect.centre().x, 640.0f);
    EXPECT_GT(gas.rect.centre().x, 640.0f);
    EXPECT_GT(brake.rect.centre().y, 360.0f);
    MyCarController* car = run.player->controller();
    // Two fingers, one on each pedal, as a touch screen sends them.
    ASSERT_TRUE(test::holdDown(e, "OnAcceleratorHoldDown", 3));
    ASSERT_TRUE(test::holdDown(e, "OnBrakeHoldDown", 4));
    run.t.frames(1);
    EXPECT_TRUE(car->GoForward);
    EXPECT_TRUE(car->BrakePressed);
    // The release follows the finger's id, not its position: finger 3 goes up at the corner and
    // still frees the accelerator, while finger 4 holds the brake.
    test::fingerUp(e, {0, 0}, 3);  // lifted elsewhere
    run.t.frames(1);
    EXPECT_FALSE(car->GoForward);
    EXPECT_TRUE(car->BrakePressed);
    test::fingerUp(e, brake.rect.centre(), 4);
    run.t.frames(1);
    EXPECT_FALSE(car->BrakePressed);
}

// The cap scales with the wheel: at a radius of 0.4 m it is 94.2 * 0.4 * 0.95, about 35.8 m/s,
// with the 0.95 leaving a five percent margin.
TEST(Tuning, EveryVehicleStaysUnderTheWheelSpinCap) {
    // Box2D turns a body at most 94.2 rad/s at 60 Hz.
    for (const VehicleDef& v : rl::kVehicles)
        EXPECT_LT(v.tuning.maxVelocity, 94.2f * v.tuning.wheelRadius * 0.95f) << v.id;
}

}  // namespace
}  // namespace rl
