#include "run/run_summary.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "run/distance_calculator.hpp"
#include "run/level_management.hpp"

namespace rl {

void RunSummary::onBegin() {
    distance_ = object().get<distanceCalculator>();
    levels_ = object().get<levelManagement>();
    bestAtStart_ = engine().prefs().GetInt(key::highscore);
    show();
}

void RunSummary::onFrame() { show(); }

void RunSummary::pickedUpCoins(int32_t value) { coins_ += value; }

void RunSummary::pickedUpDiamond() { ++diamonds_; }

void RunSummary::show() {
    Shown now;
    const float driven = distance_ ? distance_->DistanceCovered : 0.0f;
    now.distance = truncateToInt(driven);
    now.best = best_.read(engine().prefs());
    now.newBest = now.best > bestAtStart_ && now.best > 0;
    now.coins = coins_;
    now.diamonds = diamonds_;
    float bar = -1.0f;
    if (levels_) {
        now.level = levels_->currentLevel;
        now.left = truncateToInt(static_cast<double>(levels_->targetDistance) - driven);
        const float goal = static_cast<float>(levels_->targetDistance);
        bar = goal > 0.0f ? std::clamp(driven / goal, 0.0f, 1.0f) : 1.0f;
    }
    // The bar moves with every bit driven, the texts only with whole numbers:
    // they are made again only when one of those changed.
    if (!shownOnce_ || bar != shownBar_) {
        shownBar_ = bar;
        for (Labels& l : panels)
            if (l.goalBar) l.goalBar->setFillAmount(bar);
    }
    if (shownOnce_ && now == shown_) return;
    shown_ = now;
    shownOnce_ = true;

    const std::string distance = numberText(static_cast<int64_t>(now.distance)) + "M";
    const std::string best = numberText(static_cast<int64_t>(now.best)) + "M";
    // Appended rather than "+" + text, which GCC 12 warns about wrongly.
    std::string coins = "+", diamonds = "+";
    coins += numberText(now.coins);
    diamonds += numberText(now.diamonds);
    const std::string goal = levels_ ? "LEVEL " + numberText(static_cast<int64_t>(now.level)) + ": " +
                                           numberText(static_cast<int64_t>(std::max(now.left, 0))) + "M TO GO"
                                     : "";
    for (Labels& l : panels) {
        if (l.distance) l.distance->text = distance;
        if (l.best) l.best->text = best;
        if (l.bestCaption) l.bestCaption->text = now.newBest ? "NEW BEST!" : "BEST";
        if (l.coins) l.coins->text = coins;
        if (l.diamonds) l.diamonds->text = diamonds;
        if (l.goal) l.goal->text = goal;
    }
}

}  // namespace rl
