/*
 * Keeps each card's dimming, play control and lock in step with the store while stages are picked,
 * bought and started. Tapping an open card stores it as the chosen stage at once; tapping a locked
 * one only notes it in buy and opens the popup, whose yes handler finds stage and price from that
 * note. One list index serves all the lists, except that stage j's lock sits at j - 1.
 */
#include "menus/stage_selection.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_links.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "shared/scene_names.hpp"

namespace rl {

namespace {

// Gives null outside the list, which covers the index -1 that the first stage yields for its lock.
SceneObject* entry(const std::vector<Ref<SceneObject>>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[i] : nullptr;
}

}  // namespace

// All fades go on before the chosen one comes off; the other way round, the chosen card would be
// dimmed too.
void StageSelection::fadesHalf(int j) {
    for (SceneObject* f : fades) setShown(f, true);
    setShown(entry(fades, j), false);
}

void StageSelection::playHalf(int j) {
    for (SceneObject* p : playAreas) setShown(p, false);
    setShown(entry(playAreas, j), true);
}

// Reads the lock object, not the stored flag, so code that sets a flag must also hide the lock, as
// the purchase does. A stage without a lock object counts as open.
bool StageSelection::lockShowing(int j) const {
    const SceneObject* lock = entry(locks, j - 1);
    return lock != nullptr && lock->showing();
}

void StageSelection::onBegin() {
    for (SceneObject* p : playAreas) setShown(p, false);
    setShown(buyPanel, false);
    for (int j = 1; j < kStageCount; ++j) setShown(entry(locks, j - 1), engine().prefs().GetInt(kStageFlags[j]) != 1);
    SelectedStage = engine().prefs().GetString(key::stage);
    engine().log().line(SelectedStage);
    const int j = stageIndex(SelectedStage);
    // An id that is not in the table leaves the cards with no play control until one is tapped.
    if (j < 0) return;
    fadesHalf(j);
    setShown(entry(playAreas, j), true);
}

void StageSelection::OnFadeClick(int j) {
    if (j == 0) {
        fadesHalf(0);
        engine().prefs().SetString(key::stage, kStages[0].id);
        playHalf(0);
        buy = kStages[0].id;
        return;
    }
    if (!lockShowing(j)) {
        fadesHalf(j);
        engine().prefs().SetString(key::stage, kStages[j].id);
        playHalf(j);
    } else {
        setShown(buyPanel, true);
        setFirstText(buyPanel, kStages[j].prompt);
        buy = kStages[j].id;
    }
}

// The stage is stored before the delayed load, so the choice is already in place when the gameplay
// scene starts.
void StageSelection::OnPlayClick(int j) {
    engine().prefs().SetString(key::stage, kStages[j].id);
    callLater<&StageSelection::WaitALittle>(1.0f);
}

void StageSelection::OnPopupYesClick() {
    PrefsStore& prefs = engine().prefs();
    const int32_t diamonds = prefs.GetInt(key::diamonds);
    const int j = stageIndex(buy);
    if (j <= 0) return;  // the open first stage or nothing: there is nothing to buy
    const int32_t price = kStages[j].price;
    // A balance equal to the price is enough and leaves 0 diamonds.
    if (diamonds >= price) {
        prefs.SetInt(kStageFlags[j], 1);
        setShown(entry(locks, j - 1), false);
        fadesHalf(j);
        prefs.SetInt(key::diamonds, diamonds - price);
        setShown(buyPanel, false);
        playHalf(j);
    } else {
        // The popup stays open with this text until answered; the next tap on a locked card puts a
        // prompt back.
        setFirstText(buyPanel, "INSUFFICIENT BALANCE");
    }
}

void StageSelection::OnPopupNoClick() { setShown(buyPanel, false); }

void StageSelection::WaitALittle() { engine().loadScene(kGameplayScene); }

}  // namespace rl
