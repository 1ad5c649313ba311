#include "effects/coin_flight.hpp"

#include <gtest/gtest.h>

#include "feel_run.hpp"
#include "platform/ui/ui_image.hpp"
#include "progress/store_keys.hpp"
#include "scenes/pickup_builder.hpp"

namespace rl {
namespace {

TEST(CoinFlight, ACoinTakenIsCountedAtOnceAndFliesIntoTheCounter) {
    test::FeelRun run;
    const int32_t before = run.prefs.GetInt(key::coins);
    // A coin laid where the vehicle is: it drives through it now.
    SceneObject& road = run.scene().addRoot("TestCoins");
    SceneObject& coin = buildCoin(road, run.vehicle->position().xy(), 5, run.assets);
    run.frames(2);
    EXPECT_EQ(run.prefs.GetInt(key::coins), before + 5) << "the balance changes at once";
    EXPECT_EQ(coin.get<UiImage>()->color.a, 0.0f) << "only the flying coin is seen";

    const auto* flight = run.scene().find("MAIN")->get<CoinFlight>();
    ASSERT_EQ(flight->flying(), 1);
    const SceneObject* flyer = nullptr;
    for (const auto& c : flight->coins)
        if (c->activeSelf()) flyer = c;
    ASSERT_NE(flyer, nullptr);
    const Vec2 counter = flight->counter->position().xy();
    const float startGap = (flyer->position().xy() - counter).length();
    run.frames(20);
    EXPECT_LT((flyer->position().xy() - counter).length(), startGap * 0.8f) << "on its way";
    run.frames(20);
    EXPECT_EQ(flight->flying(), 0);
    EXPECT_FALSE(flyer->activeSelf()) << "landed in the counter";
    EXPECT_EQ(run.prefs.GetInt(key::coins), before + 5) << "and counted only once";
}

}  // namespace
}  // namespace rl
