/*
 * Runs queued ad notifications in batches, and supplies ads that never load for the service
 * without inventory. The post helpers only append closures to the queue; deliverNotifications runs
 * them later.
 */
#include "platform/ads/ad_service.hpp"

namespace rl {

void AdService::deliverNotifications() {
    frameStarts();
    if (queue_.empty() || deliveryHeld()) return;
    // Swapped out first because a notification may post another: growing the vector being looped
    // over would invalidate its iterators.
    std::vector<std::function<void()>> now;
    now.swap(queue_);
    for (auto& n : now) n();
}

void AdService::postReward(const std::shared_ptr<RewardedAd>& ad, AdReward reward) {
    // The queued notification keeps the handle alive until it has run.
    post([ad, reward = std::move(reward)] { ad->userEarnedReward.raise(*ad, reward); });
}

void AdService::postClosed(const std::shared_ptr<RewardedAd>& ad) {
    post([ad] { ad->closed.raise(*ad, AdClosed{}); });
}

namespace {

// One template serves both ad kinds, as they differ only in their base.
template <class Base>
class EmptyAd : public Base {
public:
    using Base::Base;
    void load(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};

}  // namespace

std::shared_ptr<InterstitialAd> NoAdService::createInterstitial(const std::string& unitId) {
    return std::make_shared<EmptyAd<InterstitialAd>>(unitId);
}

std::shared_ptr<RewardedAd> NoAdService::createRewarded(const std::string& unitId) {
    return std::make_shared<EmptyAd<RewardedAd>>(unitId);
}

}  // namespace rl
