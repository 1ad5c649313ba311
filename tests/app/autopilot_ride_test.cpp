// The bike is a vehicle a new player can ride: the autopilot, which plays the
// pedals as a careful player does, takes it 300 m along the hills in most
// runs. Each run is the real "Gameplay" scene from its own seed, played until
// it first stops (a crash or an empty tank; the rescue is not taken) or the
// distance is reached.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "ads/house_ads.hpp"
#include "app/autopilot.hpp"
#include "platform/audio/audio_out.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"
#include "run/distance_calculator.hpp"
#include "run/fuel_management.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"

namespace rl {
namespace {

struct Ride {
    float metres = 0;
    bool crashed = false;
};

Ride autopilotRide(IntKey vehicle, uint64_t seed, float goal) {
    Log log(false);
    PrefsStore prefs;  // a first run, with this vehicle bought and chosen
    prefs.SetInt(vehicle, 1);
    prefs.SetString(key::vehicle, vehicle.name);
    prefs.SetString(key::stage, "hills");
    SilentAudio audio;
    Engine engine(prefs, log, audio, seed);
    HouseAdService ads(engine);
    engine.setAds(ads);
    GameAssets assets;
    registerGameScenes(engine, assets);
    engine.loadScene(kGameplayScene);
    Autopilot pilot;
    engine.setInputStep([&] { pilot.drive(engine); });
    engine.frame(1.0 / 60.0);
    SceneObject* main = engine.scene()->find("MAIN");
    const auto* distance = main->get<distanceCalculator>();
    const auto* fuel = main->get<FuelManagement>();
    Ride r;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        engine.frame(1.0 / 60.0);
        r.metres = distance->DistanceCovered;
        if (r.metres >= goal) break;
        if (engine.time().timeScale() == 0.0f) {
            r.crashed = fuel->death;
            break;
        }
    }
    return r;
}

TEST(AutopilotRide, TakesTheBike300MetresAlongTheHillsInMostRuns) {
    int made = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        const Ride r = autopilotRide(key::bike, seed, 300.0f);
        std::printf("bike, seed %2d: %3.0f m%s\n", static_cast<int>(seed), r.metres,
                    r.metres >= 300.0f ? "" : (r.crashed ? " (crashed)" : " (ran dry)"));
        made += r.metres >= 300.0f;
    }
    EXPECT_GE(made, 7) << "of 10 runs";
}

}  // namespace
}  // namespace rl
