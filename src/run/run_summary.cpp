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
    // Each text is made again only when its own figure changed: while the car
    // drives only the distance and the goal line change, every few frames.
    const Shown was = shown_;
    const bool all = !shownOnce_;
    shown_ = now;
    shownOnce_ = true;
    // Made in one string that keeps its room, and copied into labels that
    // keep theirs.
    std::string& text = text_;
    auto setEach = [this, &text](Ref<UiText> Labels::*label) {
        for (Labels& l : panels)
            if (UiText* t = (l.*label).get()) t->text = text;
    };
    if (all || now.distance != was.distance) {
        text.clear();
        appendNumber(text, now.distance) += 'M';
        setEach(&Labels::distance);
    }
    if (all || now.best != was.best) {
        text.clear();
        appendNumber(text, now.best) += 'M';
        setEach(&Labels::best);
    }
    if (all || now.newBest != was.newBest) {
        text.assign(now.newBest ? "NEW BEST!" : "BEST");
        setEach(&Labels::bestCaption);
    }
    if (all || now.coins != was.coins) {
        text.assign(1, '+');  // not assign("+"), which GCC 12 warns about wrongly
        appendNumber(text, now.coins);
        setEach(&Labels::coins);
    }
    if (all || now.diamonds != was.diamonds) {
        text.assign(1, '+');
        appendNumber(text, now.diamonds);
        setEach(&Labels::diamonds);
    }
    if (all || now.level != was.level || now.left != was.left) {
        text.clear();
        if (levels_) {
            appendNumber(text.assign("LEVEL "), now.level) += ": ";
            appendNumber(text, std::max(now.left, 0)) += "M TO GO";
        }
        setEach(&Labels::goal);
    }
}

}  // namespace rl
