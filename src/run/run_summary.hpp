#pragma once
// What a run has come to, as its stop panels show it under their titles: the
// distance, the best distance (marked when this run set it), the coins and
// diamonds picked up along the way, and how far it is to the next level goal,
// with a bar of how much of it is behind. It sits on "MAIN" beside the
// distance and the level goals; the pickups tell it what they gave. The
// labels follow the run every frame, so a panel that a stop shows is right on
// the frame it first shows.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/store/stored_int.hpp"
#include "progress/store_keys.hpp"

namespace rl {

class UiText;
class UiImage;
class distanceCalculator;
class levelManagement;

class RunSummary : public ComponentOf<RunSummary> {
public:
    // The labels of one stop panel; any may be left unset.
    struct Labels {
        Ref<UiText> distance;
        Ref<UiText> best;
        Ref<UiText> bestCaption;  // "BEST", or "NEW BEST!" once this run beat it
        Ref<UiText> coins;
        Ref<UiText> diamonds;
        Ref<UiText> goal;
        Ref<UiImage> goalBar;  // filled by the share of the goal's distance driven
    };
    std::vector<Labels> panels;

    void onBegin() override;
    void onFrame() override;

    // Told by the pickups as they are collected.
    void pickedUpCoins(int32_t value);
    void pickedUpDiamond();
    int64_t coinsPickedUp() const { return coins_; }
    int64_t diamondsPickedUp() const { return diamonds_; }

private:
    void show();

    Ref<distanceCalculator> distance_;
    Ref<levelManagement> levels_;
    int32_t bestAtStart_ = 0;
    StoredInt best_{key::highscore};
    int64_t coins_ = 0;
    int64_t diamonds_ = 0;
    // What the labels show now, so that texts are made only when it changes.
    struct Shown {
        int32_t distance = -1, best = -1, level = -1, left = -1;
        int64_t coins = -1, diamonds = -1;
        bool newBest = false;
        bool operator==(const Shown& o) const {
            return distance == o.distance && best == o.best && level == o.level && left == o.left && coins == o.coins &&
                   diamonds == o.diamonds && newBest == o.newBest;
        }
    };
    Shown shown_;
    float shownBar_ = -1.0f;  // the goal bars' fill
    bool shownOnce_ = false;
    std::string text_;  // where the labels' texts are made
};

}  // namespace rl
