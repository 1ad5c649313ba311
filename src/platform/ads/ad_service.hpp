#pragma once
// The advertising service the game places its ads with: full-screen
// interstitial ads and rewarded ads, each created for an ad unit identifier.
//
//   create   returns a handle at once; nothing is fetched yet
//   load     starts fetching and returns at once; the outcome is not reported
//            (an ad that failed to load simply never counts as loaded)
//   loaded   true when the ad can be shown now; a handle is shown at most once
//   show     puts the full-screen ad in front of the game
//
// A rewarded ad tells its subscribers when the player has earned the reward
// (at most once per showing) and when the player closed it, in either order.
// Notifications never run inside a service call or from another thread: the
// service queues them and the engine delivers them on the main thread at a
// fixed point of the frame (see Engine::frame), so a handler may change scene
// objects, audio and the time scale like a button handler does.
//
// Handles are shared: the component that created one keeps it for as long as
// it likes, and the service keeps a showing ad alive until it has closed.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace rl {

// What an ad is fetched with: a plain request, no keywords, targeting or extras.
struct AdRequest {
    static AdRequest plain() { return {}; }
};

// The reward a rewarded ad grants; the game does not look at it.
struct AdReward {
    std::string type = "fuel";
    int amount = 1;
};

// The closed notification carries nothing.
struct AdClosed {};

class Ad;

// One notification of an ad. Handlers are member functions of components and
// are matched by component and method, so a component removes exactly what it
// added; removing a handler that is not subscribed does nothing, and adding
// one twice keeps one subscription.
template <class Args>
class AdEvent {
public:
    template <class C>
    using Method = void (C::*)(const Ad& sender, const Args& args);

    template <class C>
    void add(C& target, Method<C> method) {
        Entry e = entry(target, method);
        for (const Entry& h : handlers_)
            if (h.same(e)) return;
        e.call = [&target, method](const Ad& sender, const Args& args) { (target.*method)(sender, args); };
        handlers_.push_back(std::move(e));
    }

    template <class C>
    void remove(C& target, Method<C> method) {
        const Entry e = entry(target, method);
        std::erase_if(handlers_, [&](const Entry& h) { return h.same(e); });
    }

    size_t handlerCount() const { return handlers_.size(); }

    // Calls every handler subscribed now, in the order they were added. A
    // handler may add or remove handlers of this or any other event; a handler
    // removed by an earlier one in the same delivery is not called.
    void raise(const Ad& sender, const Args& args) {
        const std::vector<Entry> now = handlers_;
        for (const Entry& h : now) {
            const bool still =
                std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& x) { return x.same(h); });
            if (still) h.call(sender, args);
        }
    }

private:
    struct Entry {
        const void* target = nullptr;
        std::type_index type = typeid(void);
        std::string method;  // the member pointer's bytes: equal pointers, equal bytes
        std::function<void(const Ad&, const Args&)> call;

        bool same(const Entry& o) const { return target == o.target && type == o.type && method == o.method; }
    };

    template <class C>
    static Entry entry(C& target, Method<C> method) {
        Entry e;
        e.target = static_cast<const void*>(&target);
        e.type = typeid(C);
        e.method.assign(reinterpret_cast<const char*>(&method), sizeof(method));
        return e;
    }

    std::vector<Entry> handlers_;
};

class Ad {
public:
    explicit Ad(std::string unitId) : unitId_(std::move(unitId)) {}
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    const std::string& unitId() const { return unitId_; }

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

private:
    std::string unitId_;
};

class InterstitialAd : public Ad {
public:
    using Ad::Ad;
};

class RewardedAd : public Ad {
public:
    using Ad::Ad;

    AdEvent<AdReward> userEarnedReward;
    AdEvent<AdClosed> closed;
};

class AdService {
public:
    AdService() = default;
    virtual ~AdService() = default;
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;

    // Runs the notifications queued since the last delivery, oldest first;
    // those queued while it runs wait for the next one. The engine calls it
    // once a frame. Nothing runs while the service holds delivery back.
    void deliverNotifications();
    size_t pendingNotifications() const { return queue_.size(); }

    // True while a full-screen ad is in front of the game. The engine holds
    // game time still meanwhile, as a phone gives the game no frames then.
    virtual bool covering() const { return false; }

protected:
    // Called once a frame, before the notifications are delivered: where a
    // service may get ready what it is about to show (it may change scene
    // objects, as a notification may).
    virtual void frameStarts() {}
    // True while notifications must wait, e.g. while a full-screen ad is in
    // front: on a phone the game gets no frames until the ad has gone.
    virtual bool deliveryHeld() const { return false; }
    // For implementations: a notification is queued, never run on the spot.
    void post(std::function<void()> notification) { queue_.push_back(std::move(notification)); }
    void postReward(const std::shared_ptr<RewardedAd>& ad, AdReward reward);
    void postClosed(const std::shared_ptr<RewardedAd>& ad);

private:
    std::vector<std::function<void()>> queue_;
};

// A service with no inventory: every ad it makes stays unloaded and showing
// one does nothing. The engine uses it until the application sets its own.
class NoAdService : public AdService {
public:
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) override;
};

}  // namespace rl
