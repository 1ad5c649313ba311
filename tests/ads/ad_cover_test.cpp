// Game time stands still while a full-screen ad covers the game. The
// interstitial that stands in for a missing rewarded ad grants the rescue at
// once (time scale 1), yet the run must not go on unseen behind it. Nor is
// the run drawn behind the ad's opaque sky, which would cost the ad's frames
// a whole run's drawing and the dimming card's full-screen blend.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "front_door.hpp"
#include "live_run.hpp"
#include "platform/render/sdl/renderer.hpp"
#include "test_sprites.hpp"

namespace rl {
namespace {

TEST(AdCover, TheRunWaitsBehindTheInterstitialThatRescuedIt) {
    HouseAdSettings noRewarded;
    noRewarded.rewardedLoadSeconds.reset();
    test::LiveRun run(noRewarded);
    run.runDry();
    ASSERT_TRUE(run.frozen());
    // Set rolling, so that any physics step behind the ad would show.
    run.vehicle->get<Body2D>()->setLinearVelocity({4.0f, 0.0f});

    ASSERT_TRUE(test::tap(run.t, "OnWatchYes"));
    ASSERT_NE(run.ads.showing(), nullptr);
    EXPECT_TRUE(run.fuel->showedRewardedAd) << "the interstitial's grant comes at once";
    EXPECT_EQ(run.t.engine.time().timeScale(), 1.0f);

    const int64_t gameAt = run.t.engine.time().gameMicros();
    const Vec3 at = run.vehicle->position();
    run.t.frames(180);
    EXPECT_EQ(run.t.engine.time().gameMicros(), gameAt) << "no game time behind the ad";
    EXPECT_EQ(run.vehicle->position().x, at.x);
    EXPECT_EQ(run.vehicle->position().y, at.y);
    EXPECT_EQ(run.fuel->fuel, 100.0f);

    ASSERT_TRUE(test::tap(run.t, "OnCloseAd"));
    run.t.frames(30);
    EXPECT_EQ(run.ads.showing(), nullptr);
    EXPECT_GT(run.t.engine.time().gameMicros(), gameAt + 400000) << "time runs again once it has closed";
    EXPECT_GT(run.vehicle->position().x, at.x + 0.5f);
}

TEST(AdCover, TheTimeScaleIsKeptForWhenTheAdHasGone) {
    test::LiveRun run;
    run.crash();
    ASSERT_TRUE(test::tap(run.t, "OnWatchYes"));
    run.t.frames(1);
    ASSERT_NE(run.ads.showing(), nullptr);
    EXPECT_TRUE(run.t.engine.time().held());
    run.watchAdCountdown();
    ASSERT_TRUE(test::tap(run.t, "OnCloseAd"));
    run.t.frames(1);
    EXPECT_FALSE(run.t.engine.time().held());
    EXPECT_TRUE(run.frozen()) << "after a crash revive the run waits for continue";
    ASSERT_TRUE(test::tap(run.t, "OnContinueClick"));
    const int64_t gameAt = run.t.engine.time().gameMicros();
    run.t.frames(6);
    EXPECT_NEAR(run.t.engine.time().gameMicros(), gameAt + 100000, 10);
}

// A software renderer drawing into a surface of a screen's size.
struct Screen {
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    Renderer renderer;
    Screen(int w, int h, Log& log)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(SDL_CreateSoftwareRenderer(surface)),
          renderer(sdl, log, test::gameSprites()) {}
    ~Screen() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    void draw(const Scene& scene) {
        renderer.draw(scene);
        SDL_RenderPresent(sdl);
    }
    bool samePixels(const Screen& o) const {
        return surface->h == o.surface->h && surface->pitch == o.surface->pitch &&
               std::memcmp(surface->pixels, o.surface->pixels, static_cast<size_t>(surface->pitch) * surface->h) == 0;
    }
};

TEST(AdCover, TheAdDrawsNothingOfTheRunUnderItsSky) {
    struct Size {
        int width, height;
    };
    // 16:9, 21:9 (a wider canvas) and 4:3 (a taller one).
    for (const Size s : {Size{1280, 720}, Size{2560, 1080}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        test::LiveRun run;
        run.t.engine.setWindowSize(s.width, s.height);
        Screen leaving(s.width, s.height, run.t.log), whole(s.width, s.height, run.t.log);
        whole.renderer.setLeaveOutHidden(false);
        run.t.frames(1);
        leaving.draw(run.t.scene());
        EXPECT_GT(leaving.renderer.lastFrame().meshes, 0) << "the run shows its ground";

        run.crash();
        ASSERT_TRUE(test::tap(run.t, "OnWatchYes"));
        for (int frame = 0; frame < 90; frame += 30) {
            SCOPED_TRACE("the ad's frame " + std::to_string(frame));
            run.t.frames(frame == 0 ? 1 : 30);
            ASSERT_NE(run.ads.showing(), nullptr);
            leaving.draw(run.t.scene());
            whole.draw(run.t.scene());
            const Renderer::FrameStats& drawn = leaving.renderer.lastFrame();
            EXPECT_EQ(drawn.meshes, 0) << "no ground, no dimming card";
            EXPECT_EQ(drawn.flatScreens, 0.0f);
            EXPECT_LT(drawn.copies, whole.renderer.lastFrame().copies / 2) << "the run's pictures are left out";
            EXPECT_TRUE(leaving.samePixels(whole)) << "the same picture as with everything drawn";
        }
    }
}

}  // namespace
}  // namespace rl
