/*
 * Measures the vehicle's x distance each frame, refreshes the label when the whole metre changes,
 * and raises the stored best as it is passed. The first record of a run starts a popup and a
 * delayed call, which pays the reward and hides that popup again.
 */
#include "run/distance_calculator.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_links.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "vehicle/player_state.hpp"

namespace rl {

namespace {
constexpr const char* kRewardText = "COINS +5000";
}  // namespace

void distanceCalculator::onBegin() {
    PlayerVehicle = scene().findWithTag("Player");
    if (PlayerVehicle) startingPos = PlayerVehicle->position();
    if (coins) laterTexts(&coins->object(), {kRewardText});
}

void distanceCalculator::onFrame() {
    if (!PlayerVehicle) return;
    offset = PlayerVehicle->position() - startingPos;
    DistanceCovered = offset.x;
    const int32_t metres = truncateToInt(DistanceCovered);
    if (distanceText && shown_.changedTo(metres))
        appendNumber(distanceText->text.assign("DISTANCE COVERED: "), metres) += 'M';  // in the label's own room
    PrefsStore& prefs = engine().prefs();
    const int32_t best = best_.read(prefs);
    // The 10 m floor keeps a run with a stored best of 0 from celebrating at the start line. With
    // a best of 120, 120.4 m passes this test but writes nothing; 121 m is stored.
    if (DistanceCovered > 10.0f && DistanceCovered > static_cast<float>(best)) {
        if (highScore && highScore->object().showing() && flag) {
            highScore->setTrigger("show");
            callLater<&distanceCalculator::Show>(1.5f);
            flag = false;
        }
        // Past the best by less than a metre, the store already holds it.
        if (metres != best) prefs.SetInt(key::highscore, metres);
    }
}

void distanceCalculator::Show() {
    if (coins) {
        setFirstText(&coins->object(), kRewardText);
        coins->setTrigger("show");
    }
    // Paid even when no coin popup is wired.
    if (PlayerState* p = object().get<PlayerState>()) p->OnAcquireCoin(5000);
    if (highScore) highScore->object().setActive(false);
}

}  // namespace rl
