#include "menus/stage_selection.hpp"

#include <array>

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

// Purchase prompts in list order: hills (none, always owned), desert, road,
// moon, terrain, rocky, snow.
constexpr std::array<const char*, 7> kPrompts{
    nullptr,
    "DO YOU WANT TO PURCHASE THE DESSERTED DESERT FOR 4 DIAMONDS?",
    "DO YOU WANT TO PURCHASE THE ROCKY ROAD FOR 4 DIAMONDS?",
    "DO YOU WANT TO PURCHASE THE MOON FOR 4 DIAMONDS?",
    "DO YOU WANT TO PURCHASE THE TERRAIN FOR 4 DIAMONDS?",
    "DO YOU WANT TO PURCHASE THE ROCKS FOR 4 DIAMONDS?",
    "DO YOU WANT TO PURCHASE SNOWY MOUNTAIN FOR 4 DIAMONDS?",
};

int stageIndex(const std::string& id) {
    for (int j = 0; j < 7; ++j)
        if (id == kStageFlags[j].name) return j;
    return -1;
}

SceneObject* entry(const std::vector<Ref<SceneObject>>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[i] : nullptr;
}

}  // namespace

void StageSelection::fadesHalf(int j) {
    for (SceneObject* f : fades) setShown(f, true);
    setShown(entry(fades, j), false);
}

void StageSelection::playHalf(int j) {
    for (SceneObject* p : playAreas) setShown(p, false);
    setShown(entry(playAreas, j), true);
}

bool StageSelection::lockShowing(int j) const {
    const SceneObject* lock = entry(locks, j - 1);
    return lock != nullptr && lock->showing();
}

void StageSelection::onBegin() {
    for (SceneObject* p : playAreas) setShown(p, false);
    setShown(buyPanel, false);
    for (int k = 0; k < 6; ++k) setShown(entry(locks, k), engine().prefs().GetInt(kStageFlags[k + 1]) != 1);
    SelectedStage = engine().prefs().GetString(key::stage);
    engine().log().line(SelectedStage);
    const int j = stageIndex(SelectedStage);
    if (j < 0) return;
    fadesHalf(j);
    setShown(entry(playAreas, j), true);
}

void StageSelection::OnFadeClick(int j) {
    if (j == 0) {
        fadesHalf(0);
        engine().prefs().SetString(key::stage, kStageFlags[0].name);
        playHalf(0);
        buy = kStageFlags[0].name;
        return;
    }
    if (!lockShowing(j)) {
        fadesHalf(j);
        engine().prefs().SetString(key::stage, kStageFlags[j].name);
        playHalf(j);
    } else {
        setShown(buyPanel, true);
        setFirstText(buyPanel, kPrompts[j]);
        buy = kStageFlags[j].name;
    }
}

void StageSelection::OnPlayClick(int j) {
    engine().prefs().SetString(key::stage, kStageFlags[j].name);
    callLater<&StageSelection::WaitALittle>(1.0f);
}

void StageSelection::OnPopupYesClick() {
    PrefsStore& prefs = engine().prefs();
    const int32_t diamonds = prefs.GetInt(key::diamonds);
    const int j = stageIndex(buy);
    if (j <= 0) return;  // "hills" or nothing: there is nothing to buy
    if (diamonds >= kPrice) {
        prefs.SetInt(kStageFlags[j], 1);
        setShown(entry(locks, j - 1), false);
        fadesHalf(j);
        prefs.SetInt(key::diamonds, diamonds - kPrice);
        setShown(buyPanel, false);
        playHalf(j);
    } else {
        setFirstText(buyPanel, "INSUFFICIENT BALANCE");
    }
}

void StageSelection::OnPopupNoClick() { setShown(buyPanel, false); }

void StageSelection::WaitALittle() { engine().loadScene(kGameplayScene); }

}  // namespace rl
