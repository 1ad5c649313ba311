#include "effects/coin_flight.hpp"

#include <gtest/gtest.h>

#include "feel_run.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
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

TEST(CoinFlight, AtEveryScreenShapeTheCoinLeavesFromWhereItIsSeenAndLandsOnTheCounter) {
    struct Shape {
        int w, h;
    };
    for (const Shape shape : {Shape{1280, 720}, Shape{2560, 1080}, Shape{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h);
        test::FeelRun run;
        run.engine.setWindowSize(shape.w, shape.h);
        run.frames(1);
        SceneObject& road = run.scene().addRoot("TestCoins");
        SceneObject& coin = buildCoin(road, run.vehicle->position().xy(), 5, run.assets);
        // Where the coin is drawn on the canvas the moment it is taken.
        const Camera* cam = run.scene().camera();
        const Vec2 seen = worldToCanvas(cam->object().position().xy(), cam->pixelsPerMetre, run.scene().canvasSize())
                              .apply(coin.position().xy());
        run.frames(1);
        const auto* flight = run.scene().find("MAIN")->get<CoinFlight>();
        ASSERT_EQ(flight->flying(), 1);
        const SceneObject* flyer = nullptr;
        for (const auto& c : flight->coins)
            if (c->activeSelf()) flyer = c;
        ASSERT_NE(flyer, nullptr);
        EXPECT_LT((flyer->position().xy() - seen).length(), 40.0f) << "leaves from the coin";
        Vec2 last = flyer->position().xy();
        for (int i = 0; i < 60 && flyer->activeSelf(); ++i) {
            last = flyer->position().xy();
            run.frames(1);
        }
        EXPECT_FALSE(flyer->activeSelf());
        EXPECT_LT((last - flight->counter->position().xy()).length(), 40.0f) << "lands on the counter";
    }
}

}  // namespace
}  // namespace rl
