// What the vehicle shows and sounds like besides its engine: dust from the
// wheels, landings, sparks where the body scrapes, and the booster.

#include <gtest/gtest.h>

#include "effects/landing_thud.hpp"
#include "feel_run.hpp"
#include "front_door.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/ui/anim_controller.hpp"
#include "progress/store_keys.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {
namespace {

constexpr int kThumb = 11;

size_t dirtInTheAir(test::FeelRun& run) { return run.vehicle->get<MyCarController>()->GoForth->particles().size(); }

TEST(VehicleEffects, DustFliesFromTheWheelsOnTheGroundOnly) {
    test::FeelRun run;
    ASSERT_TRUE(test::holdDown(run.engine, "OnAcceleratorHoldDown", kThumb));
    run.frames(30);
    EXPECT_GT(dirtInTheAir(run), 5u) << "driving on the ground throws dust";
    // Up in the air with the pedal still down: what flies settles, none comes.
    run.lift(6.0f);
    for (int i = 0; i < 60; ++i) {
        run.vehicle->get<Body2D>()->setLinearVelocity({0.0f, 0.0f});  // held up there
        run.lift(0.0f);
        run.frames(1);
    }
    EXPECT_EQ(dirtInTheAir(run), 0u) << "a wheel in the air throws no dust";
}

TEST(VehicleEffects, ALandingThudsAsLoudAsItWasHardAndRaisesDust) {
    // A table of drops: higher, harder, louder.
    float quieter = 0.0f;
    for (float metres : {1.5f, 4.0f, 9.0f}) {
        SCOPED_TRACE(metres);
        test::FeelRun run;
        EXPECT_TRUE(run.audio.of("landing").empty()) << "set down at the start is no landing";
        run.lift(metres);
        run.frames(150);
        const auto thuds = run.audio.of("landing");
        ASSERT_GE(thuds.size(), 1u);  // a bounce may thud again, more softly
        EXPECT_GT(thuds.front()->gain, quieter);
        quieter = thuds.front()->gain;
    }
    EXPECT_GT(quieter, 0.8f) << "a big drop lands at near full loudness";

    // Silent with the sound switch off, the dust rising all the same.
    test::FeelRun quiet([](PrefsStore& p) { p.SetInt(key::sound, 0); });
    quiet.lift(4.0f);
    const auto* landing = quiet.vehicle->getInChildren<LandingThud>();
    bool dust = false;
    for (int i = 0; i < 150; ++i) {
        quiet.frames(1);
        dust = dust || !landing->object().get<ParticleEmitter>()->particles().empty();
    }
    EXPECT_GE(landing->landings(), 1);
    EXPECT_TRUE(dust);
    EXPECT_TRUE(quiet.audio.of("landing").empty());
}

TEST(VehicleEffects, TheBodyScrapingTheGroundThrowsSparksAndGrinds) {
    test::FeelRun run;
    // On its roof and sliding, as after a roll, with the crash sensor out of
    // the way so that the run goes on.
    for (CircleCollider* c : run.vehicle->getAllInChildren<CircleCollider>())
        if (c->object().name() == "CrashSensor") c->setEnabled(false);
    run.vehicle->setRotation(180.0f);
    run.lift(0.0f);
    run.vehicle->setRotation(180.0f);
    run.frames(40);
    run.body().setLinearVelocity({8.0f, 0.0f});
    run.frames(3);
    const auto* sparks = run.vehicle->find("Scrape")->get<ParticleEmitter>();
    EXPECT_TRUE(sparks->emitting);
    EXPECT_FALSE(sparks->particles().empty());
    const auto* grind = run.audio.live("scrape");
    ASSERT_NE(grind, nullptr);
    EXPECT_GT(grind->gain, 0.3f);
    // Come to rest, it only rubs: no sparks, no sound.
    run.body().setLinearVelocity({0.0f, 0.0f});
    run.frames(60);
    EXPECT_FALSE(sparks->emitting);
    EXPECT_EQ(run.audio.live("scrape")->gain, 0.0f);
}

TEST(VehicleEffects, TheBoosterControlStartsTheBoosterAndItsFlameForItsSecond) {
    test::FeelRun run;
    auto* car = run.vehicle->get<MyCarController>();
    const auto* flame = run.vehicle->find("BoosterFlame")->get<ParticleEmitter>();
    ASSERT_TRUE(test::holdDown(run.engine, "OnBoosterPress", kThumb)) << "on the HUD, reachable";
    EXPECT_TRUE(car->Booster) << "at once, as the finger goes down";
    test::fingerUp(run.engine, test::kAway, kThumb);
    run.frames(10);
    EXPECT_TRUE(flame->emitting);
    EXPECT_FALSE(flame->particles().empty());
    EXPECT_EQ(run.audio.of("booster").size(), 1u);
    run.frames(55);
    EXPECT_FALSE(car->Booster) << "a second, as the B key's";
    EXPECT_FALSE(flame->emitting);

    // Paused, the pause panel covers the control.
    ASSERT_TRUE(test::tap(run.engine, "OnPausePress"));
    EXPECT_FALSE(test::reachable(run.engine, "OnBoosterPress", UiRouter::Which::Down));
}

}  // namespace
}  // namespace rl
