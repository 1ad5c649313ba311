/*
 * Drops a vehicle body through a column of three pickups and checks what each one credits and when
 * it goes away. PickupRun seeds the stored balances, builds the scene inside the load callback and
 * keeps raw pointers to what it built. Each test then steps frames so that gravity brings the body
 * to the pickups, or calls the coin's contact handler directly. Results are read from the
 * preference store, the components and lookups by name in the scene.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_player.hpp"
#include "platform/audio/sound_clip.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/anim_controller.hpp"
#include "progress/store_keys.hpp"
#include "run/coin.hpp"
#include "run/diamond.hpp"
#include "run/fuel_cannister.hpp"
#include "run/fuel_management.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/pickup_builder.hpp"
#include "test_engine.hpp"
#include "vehicle/my_car_controller.hpp"
#include "vehicle/player_state.hpp"

namespace rl {
namespace {

// A vehicle body that falls through a column of pickups under gravity.
struct PickupRun {
    test::TestEngine t;
    GameAssets assets;
    PlayerState* player = nullptr;
    FuelManagement* fuel = nullptr;
    MyCarController* car = nullptr;
    SceneObject* coin = nullptr;
    SceneObject* diamond = nullptr;
    SceneObject* can = nullptr;

    // The balances and the sound setting are stored before the scene loads, so components find
    // them there from their first frame. The body starts at height 12 and meets the coin at 9, the
    // diamond at 6 and the can at 3.
    explicit PickupRun(int sound = 1) {
        t.prefs.SetInt(key::coins, 100);
        t.prefs.SetInt(key::diamonds, 12);
        t.prefs.SetInt(key::sound, sound);
        t.load("Run", [this](Scene& s) {
            SceneObject& main = s.addRoot("MAIN");
            player = &main.add<PlayerState>();
            fuel = &main.add<FuelManagement>();
            SceneObject& v = s.addRoot("Body", "Player");
            v.setPosition({0, 12, 0});
            v.add<Body2D>();
            v.add<CircleCollider>().radius = 0.5f;
            car = &v.add<MyCarController>();
            // One body serves as both tyres, and one AnimController as all three pedals, so none
            // of these pointers stays null.
            car->frontTyre = car->backTyre = v.get<Body2D>();
            car->GoForth = car->GoBack = car->GoBackF = &v.add<AnimController>();
            SceneObject& road = s.addRoot("Road");
            coin = &buildCoin(road, {0, 9}, 5, assets);
            diamond = &buildDiamond(road, {0, 6}, assets);
            can = &buildFuelCan(road, {0, 3}, assets);
        });
        t.frames(1);
    }
};

TEST(Pickups, FallingThroughCreditsEachOnceThenTheyVanishThreeSecondsLater) {
    PickupRun run;
    run.fuel->fuel = 12.0f;
    run.car->HasFuel = false;
    run.t.frames(90);  // falls through all three
    // 100 stored plus a coin worth 5; the diamonds go from 12 to 13.
    EXPECT_EQ(run.t.prefs.GetInt(key::coins), 105);
    EXPECT_EQ(run.player->Coins, 105);
    EXPECT_EQ(run.t.prefs.GetInt(key::diamonds), 13);
    EXPECT_EQ(run.fuel->fuel, 100.0f);
    EXPECT_TRUE(run.car->HasFuel);
    EXPECT_EQ(run.coin->get<CircleCollider>(), nullptr);
    EXPECT_EQ(run.can->get<BoxCollider>(), nullptr);
    EXPECT_EQ(run.coin->get<AnimController>()->triggerCount("acq"), 1);
    EXPECT_TRUE(run.coin->get<AudioPlayer>()->isPlaying() || run.coin->get<AudioPlayer>()->clip == nullptr);
    run.t.frames(200);
    // About 3.3 s at 60 frames a second. The objects are looked up by name because the pointers
    // kept in the fixture must not be followed after deletion.
    EXPECT_EQ(run.t.scene().find("Coin"), nullptr);
    EXPECT_EQ(run.t.scene().find("Diamond"), nullptr);
    EXPECT_EQ(run.t.scene().find("FuelCan"), nullptr);
}

TEST(Pickups, BalancesAtTheTopOfTheirRangeStayThere) {
    PickupRun run;
    // Adding 5 here would pass INT32_MAX by 3, so the sum has to stop at the limit instead of
    // wrapping to a negative balance.
    run.t.prefs.SetInt(key::coins, INT32_MAX - 2);
    run.t.prefs.SetInt(key::diamonds, INT32_MAX);
    run.t.frames(90);  // a coin worth 5 and a diamond
    EXPECT_EQ(run.t.prefs.GetInt(key::coins), INT32_MAX);
    EXPECT_EQ(run.player->Coins, INT32_MAX);
    EXPECT_EQ(run.t.prefs.GetInt(key::diamonds), INT32_MAX);
    EXPECT_EQ(run.player->Diamonds, INT32_MAX);
}

TEST(Pickups, ATouchDuringTheCollectAnimationCreditsNothingMore) {
    PickupRun run;
    Coin* coin = run.coin->get<Coin>();
    Collider* any = run.t.scene().findWithTag("Player")->get<CircleCollider>();
    // The body is still near the top of its fall, so the 105 comes from this call alone.
    coin->onTriggerContact(*any);
    EXPECT_EQ(run.t.prefs.GetInt(key::coins), 105);
    run.t.frames(1);
    // The trigger is gone, so the physics layer has nothing more to report.
    EXPECT_EQ(run.coin->get<CircleCollider>(), nullptr);
}

TEST(Pickups, WithSoundOffTheyAreStillCollectedAndDeletedSilently) {
    // Declared before the run so that it outlives the player pointing at it. With a real clip set,
    // silence comes from the setting.
    SoundClip chime{"coin", 0.35, {}};
    PickupRun run(0);
    run.coin->get<AudioPlayer>()->clip = &chime;
    run.t.frames(40);
    EXPECT_EQ(run.t.prefs.GetInt(key::coins), 105);
    EXPECT_FALSE(run.coin->get<AudioPlayer>()->isPlaying());
    run.t.frames(200);
    EXPECT_EQ(run.t.scene().find("Coin"), nullptr);
}

TEST(Pickups, AFrozenGameKeepsACollectedPickupOnScreen) {
    PickupRun run;
    run.t.frames(40);
    EXPECT_EQ(run.t.prefs.GetInt(key::coins), 105);
    run.t.engine.time().setTimeScale(0.0f);
    // Over six seconds of frames, yet the coin stays: its removal waits on scaled time.
    run.t.frames(400);
    EXPECT_NE(run.t.scene().find("Coin"), nullptr);
}

}  // namespace
}  // namespace rl
