/*
 * Checks how an ad event keeps its handlers and when an ad service delivers its notifications. The
 * first two tests raise an event directly on a rewarded ad, so its handlers run inside that call.
 * The others go through a test engine, where a posted notification waits in the service until a
 * frame runs.
 */
#include <gtest/gtest.h>

#include "platform/ads/ad_service.hpp"
#include "platform/core/component.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// Keeps a separate count for each method, so a test can tell which handler ran and not just that
// one did.
struct Listener : ComponentOf<Listener> {
    int rewards = 0;
    int closes = 0;
    int others = 0;
    void OnReward(const Ad&, const AdReward&) { ++rewards; }
    void OnOtherReward(const Ad&, const AdReward&) { ++others; }
    void OnClosed(const Ad&, const AdClosed&) { ++closes; }
};

// A service whose tests post notifications by hand.
struct PostingService : NoAdService {
    using AdService::postClosed;
    using AdService::postReward;
};

TEST(AdEvent, HandlersAreMatchedByComponentAndMethod) {
    const auto handle = NoAdService().createRewarded("unit");
    RewardedAd& ad = *handle;
    Listener a, b;
    ad.userEarnedReward.add(a, &Listener::OnReward);
    ad.userEarnedReward.add(a, &Listener::OnReward);  // once is enough
    ad.userEarnedReward.add(a, &Listener::OnOtherReward);
    ad.userEarnedReward.add(b, &Listener::OnReward);
    // Four adds leave three entries: the pair of a and OnReward counts once, while another method
    // on a, or the same method on b, is an entry of its own.
    EXPECT_EQ(ad.userEarnedReward.handlerCount(), 3u);
    // Removing what was never added changes nothing.
    ad.closed.remove(a, &Listener::OnClosed);
    ad.userEarnedReward.remove(b, &Listener::OnOtherReward);
    EXPECT_EQ(ad.userEarnedReward.handlerCount(), 3u);
    ad.userEarnedReward.remove(a, &Listener::OnReward);
    ad.userEarnedReward.raise(ad, AdReward{});
    EXPECT_EQ(a.rewards, 0);
    EXPECT_EQ(a.others, 1);
    EXPECT_EQ(b.rewards, 1);
}

TEST(AdEvent, AHandlerRemovedDuringADeliveryIsNotCalled) {
    auto ad = NoAdService().createRewarded("unit");
    struct Remover : ComponentOf<Remover> {
        RewardedAd* ad = nullptr;
        Listener* victim = nullptr;
        void OnReward(const Ad&, const AdReward&) { ad->userEarnedReward.remove(*victim, &Listener::OnReward); }
    } remover;
    Listener victim;
    remover.ad = ad.get();
    remover.victim = &victim;
    // The remover goes in first and so runs first; the other way round, the victim would have
    // counted its reward before it was taken out.
    ad->userEarnedReward.add(remover, &Remover::OnReward);
    ad->userEarnedReward.add(victim, &Listener::OnReward);
    ad->userEarnedReward.raise(*ad, AdReward{});
    EXPECT_EQ(victim.rewards, 0);
}

TEST(AdService, NotificationsWaitForTheFrameAndArriveInOrder) {
    test::TestEngine t;
    PostingService ads;
    t.engine.setAds(ads);
    t.load("Empty", [](Scene& s) { s.addRoot("Thing"); });
    auto ad = ads.createRewarded("unit");
    std::vector<std::string> order;
    struct Recorder : ComponentOf<Recorder> {
        std::vector<std::string>* order = nullptr;
        void OnReward(const Ad&, const AdReward&) { order->push_back("reward"); }
        void OnClosed(const Ad&, const AdClosed&) { order->push_back("closed"); }
    } rec;
    rec.order = &order;
    ad->userEarnedReward.add(rec, &Recorder::OnReward);
    ad->closed.add(rec, &Recorder::OnClosed);
    // Posted in the opposite order to the adding of the handlers, so the expected list can only
    // come from the order of posting.
    ads.postClosed(ad);
    ads.postReward(ad, AdReward{});
    EXPECT_TRUE(order.empty()) << "never delivered inside the call that raised it";
    t.frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "reward"}));
    EXPECT_EQ(ads.pendingNotifications(), 0u);
}

TEST(AdService, TheEngineDefaultNeverLoadsAnything) {
    test::TestEngine t;
    t.load("Empty", [](Scene& s) { s.addRoot("Thing"); });
    auto i = t.engine.ads().createInterstitial("unit");
    auto r = t.engine.ads().createRewarded("unit");
    i->load(AdRequest::plain());
    r->load(AdRequest::plain());
    // Many frames, so that a load answered late would still be noticed.
    t.frames(600);
    EXPECT_FALSE(i->isLoaded());
    EXPECT_FALSE(r->isLoaded());
    r->show();  // nothing to show: nothing happens
    EXPECT_EQ(t.engine.ads().pendingNotifications(), 0u);
}

}  // namespace
}  // namespace rl
