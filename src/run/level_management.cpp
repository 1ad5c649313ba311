#include "run/level_management.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/scene_links.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "run/distance_calculator.hpp"
#include "vehicle/player_state.hpp"

namespace rl {

namespace {
// Levels are multiplied out in 64 bits so no stored level overflows the goal.
int64_t goalFor(int32_t level) { return static_cast<int64_t>(level) * 200; }
constexpr const char* kRewardText = "COINS +10000";
// As a 32-bit integer would, rather than overflowing.
int32_t nextLevel(int32_t level) { return static_cast<int32_t>(static_cast<uint32_t>(level) + 1u); }
}  // namespace

std::string levelManagement::levelText(int32_t level) {
    return "LEVEL " + numberText(static_cast<int64_t>(level)) + "\nREACH " + numberText(goalFor(level)) + "M";
}

void levelManagement::detailsAhead() {
    // The details show the level reached two seconds after each clear.
    if (levelDetails)
        laterTexts(&levelDetails->object(), {levelText(currentLevel), levelText(nextLevel(currentLevel))});
}

void levelManagement::onBegin() {
    calculator = object().get<distanceCalculator>();
    // Levels start at 1: a goal of 0 metres or less would be met at the start
    // line and pay again every frame.
    currentLevel = std::max(engine().prefs().GetInt(key::level), 1);
    if (LevelInfoPopUp) LevelInfoPopUp->setTrigger("show");
    if (levelDetails) levelDetails->text = levelText(currentLevel);
    targetDistance = truncateToInt(static_cast<double>(goalFor(currentLevel)));
    detailsAhead();
    if (GotCoins) laterTexts(&GotCoins->object(), {kRewardText});
}

void levelManagement::onFrame() {
    if (!calculator) return;
    const float left = static_cast<float>(targetDistance) - calculator->DistanceCovered;
    if (const int32_t metres = truncateToInt(left); distanceLeft && shownLeft_.changedTo(metres))
        appendNumber(distanceLeft->text.assign("DISTANCE LEFT: "), metres) += 'M';  // in the label's own room
    if (left <= 0.0f) {
        if (LevelClearedPopUp) LevelClearedPopUp->setTrigger("show");
        currentLevel = nextLevel(currentLevel);
        engine().prefs().SetInt(key::level, currentLevel);
        targetDistance = truncateToInt(static_cast<double>(goalFor(currentLevel)));
        detailsAhead();
        callLater<&levelManagement::ShowNewDetails>(2.0f);
        callLater<&levelManagement::ShowCoins>(4.0f);
        if (PlayerState* p = object().get<PlayerState>()) p->OnAcquireCoin(10000);
    }
}

void levelManagement::ShowNewDetails() {
    if (LevelInfoPopUp) LevelInfoPopUp->setTrigger("show");
    if (levelDetails) levelDetails->text = levelText(currentLevel);
}

void levelManagement::ShowCoins() {
    if (GotCoins) {
        setFirstText(&GotCoins->object(), kRewardText);
        GotCoins->setTrigger("show");
    }
}

}  // namespace rl
