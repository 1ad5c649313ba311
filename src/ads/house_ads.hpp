#pragma once
// Our own advertising service: "house ads" that promote Ridgeline itself,
// since no ad network can be reached. An ad loads a short while after load()
// on the unscaled clock (or never, to stand for an empty inventory or a failed
// fetch) and shows as a full-screen overlay: a top-most canvas added to the
// scene that is showing, which dims and covers everything below it so that no
// press gets through.
//
// The overlay runs on the unscaled clock, so it counts down while the game is
// frozen at time scale 0. A rewarded ad earns its reward when its countdown
// completes; closing it earlier earns nothing. Its close button (or the
// answers below) takes it down and sends the closed notification; an
// interstitial just closes.
//
// While a house ad is in front, notifications wait and are delivered in the
// first frame after it has gone, in the order they happened (reward, then
// closed), and game time stands still (see covering()). That is what a phone
// does, where the game gets no frames while a full-screen ad is in front, and
// it keeps a rescue that resumes the game (the interstitial's, granted at
// once) from letting the run go on unseen behind the ad.
//
// The overlay is built hidden once in each scene, half a second after it
// starts (when any kind of ad can load), marked ShownLater, so that a window
// makes its pictures ahead; the next ad shown there shows that overlay.

#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_service.hpp"

namespace rl {

class Engine;
class Scene;
class SceneObject;
class HouseAdScreen;

struct HouseAdSettings {
    // Seconds on the unscaled clock from load() until the ad can be shown;
    // empty: it never loads.
    std::optional<double> interstitialLoadSeconds = 1.0;
    std::optional<double> rewardedLoadSeconds = 1.0;
    // The countdown of each kind of ad, in unscaled seconds.
    double rewardedSeconds = 5.0;
    double interstitialSeconds = 5.0;
};

class HouseAdService : public AdService {
public:
    static constexpr int kSortOrder = 1000;  // above every canvas of the game
    static constexpr const char* kOverlayName = "HouseAd";

    explicit HouseAdService(Engine& engine, HouseAdSettings settings = {});
    ~HouseAdService() override;

    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) override;

    HouseAdSettings& settings() { return settings_; }
    const HouseAdSettings& settings() const { return settings_; }

    // The full-screen ad in front of the game, or null.
    const Ad* showing() const { return showing_ ? showing_->ad.get() : nullptr; }
    bool rewardEarned() const { return showing_ && showing_->rewardEarned; }

    // The player's answers, for scripts and tests. False when no ad is showing.
    // Watching to the end earns a rewarded ad's reward, then closes the ad.
    bool watchToEnd();
    // Closes the ad as it is: before the end of its countdown, no reward.
    bool closeNow();

    // Used by the house ads and their overlay.
    double now() const;
    bool show(const std::shared_ptr<Ad>& ad, bool rewarded);
    void countdownDone();
    void screenGone(HouseAdScreen& screen);

    bool covering() const override { return showing_.has_value(); }
    // The overlay built hidden for the next ad in the showing scene, or null.
    const SceneObject* prepared() const { return preparedRoot_; }
    // Frames of a scene before the overlay is built hidden in it.
    static constexpr int kPrepareAfterFrames = 30;

protected:
    bool deliveryHeld() const override { return covering(); }
    void frameStarts() override;

private:
    struct Showing {
        std::shared_ptr<Ad> ad;
        std::shared_ptr<RewardedAd> rewarded;  // null for an interstitial
        bool rewardEarned = false;
        SceneObject* root = nullptr;
        HouseAdScreen* screen = nullptr;
    };
    void earnReward();
    void finish();

    Engine& engine_;
    HouseAdSettings settings_;
    std::optional<Showing> showing_;
    SceneObject* preparedRoot_ = nullptr;
    HouseAdScreen* prepared_ = nullptr;
    const Scene* framesOf_ = nullptr;  // the scene whose frames are counted
    int sceneFrames_ = 0;
    bool preparedHere_ = false;
};

}  // namespace rl
