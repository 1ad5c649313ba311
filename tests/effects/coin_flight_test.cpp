/*
 * Plays real gameplay runs in which a coin built at the vehicle's position is collected, then
 * follows the picture that flies from there to the counter. Each test finds the flyer among the
 * CoinFlight's coins by its non-zero alpha and steps the engine in frames of 1/60 s. The tests
 * cover the balance and the flight, the flight's two ends at three window sizes, and, with
 * offscreen rendering, that drawing the coin at changing scales generates no further pictures.
 */
#include "effects/coin_flight.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "content/art/sprite_art.hpp"
#include "feel_run.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/sdl/video.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/ui_image.hpp"
#include "progress/store_keys.hpp"
#include "scenes/pickup_builder.hpp"

namespace rl {
namespace {

// A flying coin is seen only while it flies.
bool seen(const SceneObject& coin) { return coin.get<UiImage>()->color.a > 0.0f; }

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
    // The search keeps the last visible coin, which is unambiguous only because exactly one was
    // just asserted to be flying.
    for (const auto& c : flight->coins)
        if (seen(*c)) flyer = c;
    ASSERT_NE(flyer, nullptr);
    const Vec2 counter = flight->counter->position().xy();
    // Measured two frames after the coin was laid, so the flight may already have begun. Twenty
    // frames later, a third of a second, a gap of 500 would have to be below 400.
    const float startGap = (flyer->position().xy() - counter).length();
    run.frames(20);
    EXPECT_LT((flyer->position().xy() - counter).length(), startGap * 0.8f) << "on its way";
    run.frames(20);
    EXPECT_EQ(flight->flying(), 0);
    EXPECT_FALSE(seen(*flyer)) << "landed in the counter";
    EXPECT_EQ(run.prefs.GetInt(key::coins), before + 5) << "and counted only once";
}

TEST(CoinFlight, AtEveryScreenShapeTheCoinLeavesFromWhereItIsSeenAndLandsOnTheCounter) {
    struct Shape {
        int w, h;
    };
    for (const Shape shape : {Shape{1280, 720}, Shape{2560, 1080}, Shape{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << shape.w << "x" << shape.h);
        // A fresh run for each shape keeps the balance, camera and flights of one window size out
        // of the next.
        test::FeelRun run;
        run.engine.setWindowSize(shape.w, shape.h);
        run.frames(1);
        SceneObject& road = run.scene().addRoot("TestCoins");
        SceneObject& coin = buildCoin(road, run.vehicle->position().xy(), 5, run.assets);
        // Where the coin is drawn on the canvas the moment it is taken.
        const Camera* cam = run.scene().camera();
        // This must be worked out before the next frame, which takes the coin and may move the
        // camera. The 40-pixel tolerance below leaves room for that one frame of movement.
        const Vec2 shownAt = worldToCanvas(cam->object().position().xy(), cam->pixelsPerMetre, run.scene().canvasSize())
                                 .apply(coin.position().xy());
        run.frames(1);
        const auto* flight = run.scene().find("MAIN")->get<CoinFlight>();
        ASSERT_EQ(flight->flying(), 1);
        const SceneObject* flyer = nullptr;
        for (const auto& c : flight->coins)
            if (seen(*c)) flyer = c;
        ASSERT_NE(flyer, nullptr);
        EXPECT_LT((flyer->position().xy() - shownAt).length(), 40.0f) << "leaves from the coin";
        Vec2 last = flyer->position().xy();
        // The position is saved before each step because the flyer turns invisible on landing, so
        // `last` ends as the place where it was last seen. The cap of 60 frames makes a coin that
        // never lands fail the check below instead of looping forever.
        for (int i = 0; i < 60 && seen(*flyer); ++i) {
            last = flyer->position().xy();
            run.frames(1);
        }
        EXPECT_FALSE(seen(*flyer));
        EXPECT_LT((last - flight->counter->position().xy()).length(), 40.0f) << "lands on the counter";
    }
}

// The width a flying coin is drawn at on the canvas this frame.
float drawnWidth(const Scene& scene, const SceneObject& flyer) {
    // The length of (a, c) gives the horizontal scale even if the picture is turned: a = 1.25, c =
    // 0 and a 40-pixel image give 50. The flyer's component must be a UiImage, as the cast is
    // unchecked. A flyer missing from the draw list gives 0.
    const DrawList list = buildDrawList(scene);
    for (const auto& group : list.canvases)
        for (const DrawItem& it : group)
            if (it.component != nullptr && &it.component->object() == &flyer)
                return Vec2{it.transform.a, it.transform.c}.length() *
                       static_cast<const UiImage*>(it.component)->size.x;
    return 0.0f;
}

TEST(CoinFlight, TheFlyingCoinAndTheCounterArePaintedOnceAndScaledAsTheyGo) {
    test::FeelRun run;
    SpriteLibrary library;
    registerGameSprites(library);
    const std::unique_ptr<Video> video = Video::openOffscreen(run.log, library, 1280, 720);
    ASSERT_NE(video, nullptr);
    // Stepping alone draws nothing here; the render after each step is what makes the library
    // generate the pictures the scene needs.
    auto frame = [&] {
        run.frames(1);
        video->render(run.scene());
    };
    frame();
    // What may show later (the stop panels, the popups) is painted ahead
    // on a worker meanwhile: it is let finish first, the run held still.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Only rendering happens in this loop, so the scene does not advance. Pictures finished late
    // would otherwise raise the generated count during the flight and be mistaken for repainting.
    while (video->work().aheadWaiting > 0 && std::chrono::steady_clock::now() < until) {
        video->render(run.scene());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(video->work().aheadWaiting, 0);
    SceneObject& road = run.scene().addRoot("TestCoins");
    buildCoin(road, run.vehicle->position().xy(), 5, run.assets);
    const auto* flight = run.scene().find("MAIN")->get<CoinFlight>();
    for (int i = 0; i < 5 && flight->flying() == 0; ++i) frame();
    ASSERT_EQ(flight->flying(), 1);
    const SceneObject* flyer = nullptr;
    for (const auto& c : flight->coins)
        if (seen(*c)) flyer = c;
    ASSERT_NE(flyer, nullptr);
    // It leaves at 1.25 times the counter's 40 pixels and lands at 0.8.
    EXPECT_NEAR(drawnWidth(run.scene(), *flyer), 50.0f, 1.5f);
    // Taken after the flyer's first rendered frame, so its own first painting is already included
    // and only later ones would change the count.
    const int painted = library.generatedCount();
    float last = 0.0f;
    for (int i = 0; i < 60 && seen(*flyer); ++i) {
        // Measured before stepping, so the final value is the width in the last visible frame and
        // not the 0 or stale size after landing.
        last = drawnWidth(run.scene(), *flyer);
        frame();
    }
    EXPECT_NEAR(last, 32.0f, 1.5f);
    // The counter's bounce as it lands.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(library.generatedCount(), painted) << "no picture painted again at a new size";
}

}  // namespace
}  // namespace rl
