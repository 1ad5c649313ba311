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

#include "ads/house_ads.hpp"
#include "app/autopilot.hpp"
#include "content/sound/sound_bank.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
#include "state_hash.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

constexpr uint64_t kGoldenHash = 0xd4ad4bd13905ffb4ull;
constexpr int kFrames = 60 * 90;  // a minute and a half of game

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

    test::StateHash hash;
    for (int frame = 1; frame <= kFrames; ++frame) {
        t.frames(1);
        if (frame % 30 != 0) continue;
        hash.add(t.engine);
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
