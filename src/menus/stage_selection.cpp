#include "menus/stage_selection.hpp"

#include "catalogue/stages.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_links.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_text.hpp"
#include "shared/scene_names.hpp"

namespace rl {

namespace {

SceneObject* entry(const std::vector<SceneObject*>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[i] : nullptr;
}

}  // namespace

void StageSelection::remapReferences(const RefMap& m) {
    for (auto* list : {&fades, &locks, &playAreas})
        for (SceneObject*& o : *list) m(o);
    m(buyPanel);
}

void StageSelection::bindMethods() {
    for (int j = 0; j < kStageCount; ++j) {
        bind(std::string(kStages[j].cardHandler), [this, j] { OnFadeClick(j); });
        bind(std::string(kStages[j].playHandler), [this, j] { OnPlayClick(j); });
    }
    bind("OnPopupYesClick", [this] { OnPopupYesClick(); });
    bind("OnPopupNoClick", [this] { OnPopupNoClick(); });
    bind("WaitALittle", [this] { WaitALittle(); });
}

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
    for (int j = 1; j < kStageCount; ++j) setShown(entry(locks, j - 1), engine().prefs().GetInt(kStages[j].id) != 1);
    SelectedStage = engine().prefs().GetString("stage");
    engine().log().line(SelectedStage);
    const int j = stageIndex(SelectedStage);
    if (j < 0) return;
    fadesHalf(j);
    setShown(entry(playAreas, j), true);
}

void StageSelection::OnFadeClick(int j) {
    if (j == 0) {
        fadesHalf(0);
        engine().prefs().SetString("stage", kStages[0].id);
        playHalf(0);
        buy = kStages[0].id;
        return;
    }
    if (!lockShowing(j)) {
        fadesHalf(j);
        engine().prefs().SetString("stage", kStages[j].id);
        playHalf(j);
    } else {
        setShown(buyPanel, true);
        setFirstText(buyPanel, kStages[j].prompt);
        buy = kStages[j].id;
    }
}

void StageSelection::OnPlayClick(int j) {
    engine().prefs().SetString("stage", kStages[j].id);
    callLater("WaitALittle", 1.0f);
}

void StageSelection::OnPopupYesClick() {
    PrefsStore& prefs = engine().prefs();
    const int32_t diamonds = prefs.GetInt("diamonds");
    const int j = stageIndex(buy);
    if (j <= 0) return;  // the open first stage or nothing: there is nothing to buy
    const int32_t price = kStages[j].price;
    if (diamonds >= price) {
        prefs.SetInt(kStages[j].id, 1);
        setShown(entry(locks, j - 1), false);
        fadesHalf(j);
        prefs.SetInt("diamonds", diamonds - price);
        setShown(buyPanel, false);
        playHalf(j);
    } else {
        setFirstText(buyPanel, "INSUFFICIENT BALANCE");
    }
}

void StageSelection::OnPopupNoClick() { setShown(buyPanel, false); }

void StageSelection::WaitALittle() { engine().loadScene(kGameplayScene); }

}  // namespace rl
