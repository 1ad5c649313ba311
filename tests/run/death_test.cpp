/*
 * Turns the jeep of the real gameplay scene onto its roof and checks what the crash does to the
 * run: the clock stops, one of two panels comes up and the crash sensor is switched off or left
 * on. CrashRun builds the scene and keeps pointers into it; a test calls flip(), steps frames
 * until the time scale is 0, then reads the panels through FuelManagement. Its showedRewardedAd
 * flag decides between the rescue offer and the death panel.
 */
#include <gtest/gtest.h>

#include "front_door.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "run/death.hpp"
#include "run/fuel_management.hpp"
#include "run/panel_text.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// A run whose jeep is turned over onto its roof a little above the ground.
struct CrashRun {
    test::TestEngine t;
    GameAssets assets;
    FuelManagement* fuel = nullptr;
    SceneObject* vehicle = nullptr;
    Death* death = nullptr;

    CrashRun() {
        t.load("Gameplay", [this](Scene& s) { buildGameplayScene(s, assets); });
        t.frames(30);
        fuel = t.scene().find("MAIN")->get<FuelManagement>();
        vehicle = t.scene().findWithTag("Player");
        death = vehicle->getInChildren<Death>();
        // The music is started by hand so that finding it stopped after a crash proves something.
        t.scene().find("Music")->get<AudioPlayer>()->play();
    }
    void flip() {
        // The lift of 1.6 makes room for the turned body, and the downward speed of 2 brings the
        // roof to the ground.
        const Vec3 p = vehicle->position();
        vehicle->setPosition({p.x, p.y + 1.6f, 0});
        vehicle->setRotation(180);
        vehicle->get<Body2D>()->setLinearVelocity({0, -2});
    }
    // Frames until the game freezes (or a limit).
    int framesUntilFrozen(int limit = 240) {
        // The result counts from zero: a freeze on the very first frame gives 0, so callers test
        // for 0 or more, and -1 means the clock kept running.
        for (int i = 0; i < limit; ++i) {
            t.frames(1);
            if (t.engine.time().timeScale() == 0.0f) return i;
        }
        return -1;
    }
    bool sensorOn() { return death->object().get<CircleCollider>()->enabled(); }
};

TEST(Crash, TheFirstCrashOffersARevive) {
    CrashRun run;
    run.flip();
    ASSERT_GE(run.framesUntilFrozen(), 0);
    EXPECT_TRUE(run.fuel->death);
    EXPECT_TRUE(run.fuel->watchAdPanel->activeSelf());
    EXPECT_FALSE(run.fuel->deathPanel->activeSelf());
    EXPECT_EQ(panelText(run.fuel->watchAdPanel, 0)->text, "DEATH\n");
    EXPECT_EQ(panelText(run.fuel->watchAdPanel, 1)->text, "WATCH AD TO REVIVE?\n");
    EXPECT_EQ(panelText(run.fuel->deathPanel, 0)->text, "DEATH\n");
    EXPECT_FALSE(run.sensorOn());
    EXPECT_FALSE(run.t.scene().find("Music")->get<AudioPlayer>()->isPlaying());
    // Refusing ends the run on the death panel.
    ASSERT_TRUE(test::tap(run.t, "OnWatchNo"));
    EXPECT_TRUE(run.fuel->deathPanel->activeSelf());
}

TEST(Crash, OnceTheRescueIsUsedACrashEndsTheRunAtOnce) {
    CrashRun run;
    // Marks the rescue as spent without playing an ad. The sensor then stays on, unlike under the
    // offer.
    run.fuel->showedRewardedAd = true;
    run.flip();
    ASSERT_GE(run.framesUntilFrozen(), 0);
    EXPECT_TRUE(run.fuel->deathPanel->activeSelf());
    EXPECT_FALSE(run.fuel->watchAdPanel->activeSelf());
    EXPECT_TRUE(run.sensorOn());
}

TEST(Crash, TouchingAnythingButGroundChangesNothing) {
    CrashRun run;
    SceneObject& rock = run.t.scene().addRoot("Rock", "Rock");
    auto& rockCollider = rock.add<BoxCollider>();
    // The contact goes straight to the handler with no frame stepped, so a change seen below could
    // come from this call alone.
    Collision hit;
    hit.collider = &rockCollider;
    hit.own = run.death->object().get<CircleCollider>();
    run.death->onCollisionContact(hit);
    EXPECT_EQ(run.t.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(run.fuel->death);
    EXPECT_FALSE(run.fuel->watchAdPanel->activeSelf());
    EXPECT_TRUE(run.sensorOn());
}

TEST(Crash, DrivingOnTheWheelsIsNoCrash) {
    CrashRun run;
    run.vehicle->get<Body2D>()->setLinearVelocity({8, 0});
    EXPECT_EQ(run.framesUntilFrozen(120), -1);
}

TEST(Crash, ReviveSetsTheVehicleUprightOneUnitUpAndWaitsForContinue) {
    CrashRun run;
    run.flip();
    ASSERT_GE(run.framesUntilFrozen(), 0);
    const Vec3 before = run.vehicle->position();
    // Called directly, without an ad. The vehicle was frozen when its position was read, so the
    // rise is exactly the revive's own.
    run.death->OnRevive();
    EXPECT_NEAR(run.vehicle->position().y, before.y + 1.0f, 1e-4);
    EXPECT_NEAR(run.vehicle->position().x, before.x, 1e-4);
    EXPECT_EQ(run.vehicle->rotation(), 0.0f);
    EXPECT_EQ(run.vehicle->get<Body2D>()->getLinearVelocity(), (Vec2{0, 0}));
    EXPECT_TRUE(run.fuel->revive->activeSelf());
    EXPECT_FALSE(run.fuel->deathPanel->activeSelf());
    EXPECT_TRUE(run.sensorOn());
    // Half a second of frames shows that the revive alone does not restart the clock; the continue
    // button does.
    run.t.frames(30);
    EXPECT_EQ(run.t.engine.time().timeScale(), 0.0f);
    ASSERT_TRUE(test::tap(run.t, "OnContinueClick"));
    EXPECT_EQ(run.t.engine.time().timeScale(), 1.0f);
    EXPECT_FALSE(run.fuel->revive->activeSelf());
    run.t.frames(60);
    EXPECT_EQ(run.t.engine.time().timeScale(), 1.0f) << "back on its wheels, no second crash";
}

}  // namespace
}  // namespace rl
