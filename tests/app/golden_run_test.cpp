// The golden run: the autopilot drives "Gameplay" for a fixed number of frames
// from a fixed seed, and a hash of what happened must match the value stored
// here. It catches any change to how a run plays out, in physics, rules,
// ground or input, the moment it happens.
//
// kGoldenHash is updated on purpose only: when a change is meant to alter how
// a run plays (a tuning, a rule, the ground), run this test, check that the
// new behaviour is the intended one, and write the printed hash here in the
// same commit, saying why. Never update it just to make the test pass.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ads/house_ads.hpp"
#include "app/autopilot.hpp"
#include "content/sound/sound_bank.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"
#include "run/distance_calculator.hpp"
#include "run/fuel_management.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
#include "terrain/ground_manager.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

constexpr uint64_t kGoldenHash = 0xd4ad4bd13905ffb4ull;
constexpr int kFrames = 60 * 90;  // a minute and a half of game

// FNV-1a over the exact bytes of what is fed in.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void f(float v) { bytes(&v, sizeof v); }
    void i(int64_t v) { bytes(&v, sizeof v); }
};

uint64_t playGoldenRun() {
    test::TestEngine t;  // seed 12345, a fresh in-memory store
    HouseAdService ads(t.engine);
    SoundBank sounds(false);
    GameAssets assets;
    assets.sounds = &sounds;
    t.engine.setAds(ads);
    registerGameScenes(t.engine, assets);
    t.engine.loadScene(kGameplayScene);
    Autopilot pilot;
    t.engine.setInputStep([&] { pilot.drive(t.engine); });

    Hash hash;
    for (int frame = 1; frame <= kFrames; ++frame) {
        t.frames(1);
        if (frame % 30 != 0) continue;
        Scene& s = t.scene();
        // the vehicle's pose and motion
        SceneObject* vehicle = s.findWithTag("Player");
        const Vec3 p = vehicle->position();
        const Vec2 v = vehicle->get<Body2D>()->getLinearVelocity();
        hash.f(p.x);
        hash.f(p.y);
        hash.f(vehicle->rotation());
        hash.f(v.x);
        hash.f(v.y);
        hash.f(vehicle->get<Body2D>()->getAngularVelocity());
        // the run's state
        SceneObject* main = s.find("MAIN");
        const FuelManagement* fuel = main->get<FuelManagement>();
        hash.f(fuel->fuel);
        hash.i(fuel->showedRewardedAd);
        hash.i(fuel->death);
        hash.f(main->get<distanceCalculator>()->DistanceCovered);
        hash.i(main->get<GroundManager>()->InstantiateAtX);
        hash.f(t.engine.time().timeScale());
        hash.i(t.engine.time().gameMicros());
        hash.i(t.prefs.GetInt(key::coins));
        hash.i(t.prefs.GetInt(key::diamonds));
        hash.i(t.prefs.GetInt(key::level));
        hash.i(t.prefs.GetInt(key::highscore));
    }
    return hash.h;
}

TEST(GoldenRun, TheAutopilotsRunIsExactlyTheStoredOne) {
    const uint64_t got = playGoldenRun();
    std::printf("golden run hash: 0x%016llx\n", static_cast<unsigned long long>(got));
    EXPECT_EQ(got, kGoldenHash) << "the run played differently; see the comment at the top of this file";
}

TEST(GoldenRun, PlaysTheSameTwiceInOneProcess) { EXPECT_EQ(playGoldenRun(), playGoldenRun()); }

}  // namespace
}  // namespace rl
