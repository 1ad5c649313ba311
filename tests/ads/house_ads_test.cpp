/*
 * Drives the house ad service on a test engine, from creating and loading a handle to showing it
 * and hearing how it ended. The rig sets the service up with a small frozen scene whose one
 * screen-wide button counts the presses that get past the ad. After an ad ends, the tests step a
 * frame before they read what the listener heard.
 */
#include <gtest/gtest.h>

#include "ads/house_ads.hpp"
#include "front_door.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// Keeps the notifications in the order they arrive, so a test can check that the reward comes
// before the closing.
struct Listener : ComponentOf<Listener> {
    std::vector<std::string> heard;
    void OnReward(const Ad&, const AdReward&) { heard.push_back("reward"); }
    void OnClosed(const Ad&, const AdClosed&) { heard.push_back("closed"); }
};

// A scene with one full-screen button below the ad; the game is frozen, as
// it is whenever the run offers an ad.
struct AdRig {
    test::TestEngine t;
    HouseAdService ads{t.engine};
    Listener listener;
    int pressesBelow = 0;

    struct Counter : ComponentOf<Counter> {
        int* n = nullptr;
        void OnBelow() { ++*n; }
        static constexpr Method kMethods[] = {bind<&Counter::OnBelow>("OnBelow")};
    };

    explicit AdRig(HouseAdSettings s = {}) {
        ads.settings() = s;
        t.engine.setAds(ads);
        t.load("Game", [this](Scene& scene) {
            SceneObject& canvas = scene.addRoot("HUD");
            canvas.add<Canvas>();
            SceneObject& b = canvas.addChild("Below");
            b.setLocalPosition({640, 360, 0});
            auto& counter = b.add<Counter>();
            counter.n = &pressesBelow;
            auto& button = b.add<UiButton>();
            button.size = {1280, 720};
            button.onPress = Handler::to<&Counter::OnBelow>(counter);
        });
        // Frozen once the scene is loaded. Frames stepped later still move the ads along, since
        // their clock is unscaled.
        t.engine.time().setTimeScale(0.0f);
    }
    std::shared_ptr<RewardedAd> rewarded() {
        auto ad = ads.createRewarded("unit/r");
        // Both callbacks are added before load(), ahead of anything the ad may report. The
        // listener lives in the rig and not in the scene, so it still hears after a scene change.
        ad->userEarnedReward.add(listener, &Listener::OnReward);
        ad->closed.add(listener, &Listener::OnClosed);
        ad->load(AdRequest::plain());
        return ad;
    }
    void tap(Vec2 p) {
        test::tapAt(t, p);
        t.frames(1);
    }
    SceneObject* overlay() { return t.scene().find(HouseAdService::kOverlayName); }
};

TEST(HouseAds, LoadAfterTheirDelayOnTheUnscaledClockOrNever) {
    HouseAdSettings s;
    s.rewardedLoadSeconds = 0.5;
    // An absent delay means the ad never loads: here it is still not ready after 630 frames.
    s.interstitialLoadSeconds = std::nullopt;
    AdRig rig(s);  // frozen game: the load still completes
    auto r = rig.rewarded();
    auto i = rig.ads.createInterstitial("unit/i");
    auto idle = rig.ads.createRewarded("unit/r");  // created, never loaded
    i->load(AdRequest::plain());
    // 0.5 s at 60 frames a second is 30 frames: not loaded after 29, loaded after one more.
    rig.t.frames(29);
    EXPECT_FALSE(r->isLoaded());
    rig.t.frames(1);
    EXPECT_TRUE(r->isLoaded());
    rig.t.frames(600);
    EXPECT_FALSE(i->isLoaded());
    EXPECT_FALSE(idle->isLoaded());
}

TEST(HouseAds, AShownAdCoversTheGameAndCountsDownWhileItIsFrozen) {
    HouseAdSettings s;
    s.rewardedSeconds = 2.0;
    AdRig rig(s);
    auto ad = rig.rewarded();
    rig.t.frames(60);
    ad->show();
    EXPECT_EQ(rig.ads.showing(), ad.get());
    EXPECT_FALSE(ad->isLoaded()) << "a handle is shown once";
    ASSERT_NE(rig.overlay(), nullptr);
    EXPECT_EQ(rig.overlay()->get<Canvas>()->sortOrder, HouseAdService::kSortOrder);
    // The button is 1280 by 720 around (640, 360), so this point lies on it. The same tap after
    // the ad has gone brings the count to 1.
    rig.tap({640, 600});
    EXPECT_EQ(rig.pressesBelow, 0) << "nothing below the ad gets a press";
    // With the frame stepped by the tap this makes at least 126 frames, or 2.1 s, just past the 2
    // s countdown.
    rig.t.frames(125);
    EXPECT_TRUE(rig.ads.rewardEarned());
    // On a phone the game has no frames while the ad is in front: the reward
    // arrives once the ad has gone, followed by its closing.
    EXPECT_TRUE(rig.listener.heard.empty());
    ASSERT_TRUE(test::tap(rig.t, "OnCloseAd"));
    rig.t.frames(1);
    EXPECT_EQ(rig.ads.showing(), nullptr);
    EXPECT_EQ(rig.listener.heard, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_EQ(rig.overlay(), nullptr);
    rig.tap({640, 600});
    EXPECT_EQ(rig.pressesBelow, 1);
}

TEST(HouseAds, TheScriptAnswers) {
    struct Case {
        const char* what;
        bool watch;
        std::vector<std::string> heard;
    };
    for (const Case& c :
         {Case{"watched to the end", true, {"reward", "closed"}}, Case{"closed at once", false, {"closed"}}}) {
        AdRig rig;
        EXPECT_FALSE(rig.ads.watchToEnd()) << "no ad is showing";
        EXPECT_FALSE(rig.ads.closeNow());
        auto ad = rig.rewarded();
        rig.t.frames(60);
        ad->show();
        rig.t.frames(30);
        // Both calls return whether there was an ad to answer, hence false before the show and
        // after the closing.
        EXPECT_TRUE(c.watch ? rig.ads.watchToEnd() : rig.ads.closeNow()) << c.what;
        rig.t.frames(1);
        EXPECT_EQ(rig.listener.heard, c.heard) << c.what;
        EXPECT_FALSE(rig.ads.closeNow()) << "gone";
    }
}

TEST(HouseAds, AnInterstitialJustClosesAndOnlyOneAdShowsAtATime) {
    AdRig rig;
    auto first = rig.ads.createInterstitial("unit/i");
    auto second = rig.ads.createInterstitial("unit/i");
    first->load(AdRequest::plain());
    second->load(AdRequest::plain());
    rig.t.frames(60);
    first->show();
    second->show();
    EXPECT_EQ(rig.ads.showing(), first.get());
    EXPECT_TRUE(second->isLoaded()) << "refused, still ready";
    rig.t.frames(600);
    EXPECT_EQ(rig.ads.showing(), first.get()) << "stays until closed";
    // An interstitial has no reward to earn, so here the call just closes the ad and still returns
    // true.
    EXPECT_TRUE(rig.ads.watchToEnd());
    rig.t.frames(1);
    EXPECT_EQ(rig.overlay(), nullptr);
    EXPECT_EQ(rig.ads.pendingNotifications(), 0u);
}

TEST(HouseAds, LeavingTheSceneTakesTheAdWithIt) {
    AdRig rig;
    auto ad = rig.rewarded();
    rig.t.frames(60);
    ad->show();
    rig.t.engine.registerScene("Next", [](Scene& s) { s.addRoot("Thing"); });
    rig.t.engine.loadScene("Next");
    rig.t.frames(2);
    EXPECT_EQ(rig.ads.showing(), nullptr);
    // The ad went with its scene before a reward was earned, so the closing is heard alone.
    EXPECT_EQ(rig.listener.heard, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(rig.ads.closeNow());
}

}  // namespace
}  // namespace rl
