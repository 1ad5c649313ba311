/*
 * Handlers switch panels at once or fire fade triggers, and delayed calls finish what takes time:
 * loading the run and hiding a faded screen. Tuning and settings each keep their own open flag and
 * count of hides still due, which the open, back and delayed handlers must change together. The
 * balances are read from the store every frame, so a purchase made elsewhere in the menu shows
 * without any notice to this class.
 */
#include "menus/main_menu_manager.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/scene_links.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "shared/scene_names.hpp"

namespace rl {

namespace {

// An empty link or an object without an AnimController is skipped, so callers need not check
// first.
void fire(SceneObject* screen, const char* trigger) {
    if (screen == nullptr) return;
    if (AnimController* a = screen->get<AnimController>()) a->setTrigger(trigger);
}

void showText(SceneObject* o, int32_t value) {
    if (o == nullptr) return;
    if (UiText* t = o->get<UiText>()) t->text = numberText(static_cast<int64_t>(value));
}

}  // namespace

void MainMenuManager::onBegin() {
    setShown(VehiclePanel, true);
    setShown(StagePanel, false);
    setShown(SettingsPanel, false);
    setShown(TuningScreen, false);
    fire(HomeScreen, "FadeIn");
}

void MainMenuManager::onFrame() {
    PrefsStore& prefs = engine().prefs();
    showText(coinsVal, prefs.GetInt(key::coins));
    showText(DiamondsVal, prefs.GetInt(key::diamonds));
    const Input& input = engine().input();
    if (input.wentDown(Key::Escape) || input.wentDown(Key::Backspace)) engine().quit();
}

void MainMenuManager::OnVehiclePress() {
    setShown(VehiclePanel, true);
    setShown(StagePanel, false);
}

void MainMenuManager::OnStagePress() {
    setShown(VehiclePanel, false);
    setShown(StagePanel, true);
}

void MainMenuManager::OnStartPress() { callLater<&MainMenuManager::WaitALittle>(1.0f); }

void MainMenuManager::WaitALittle() { engine().loadScene(kGameplayScene); }

// Marking the screen open keeps it up when a hide from an earlier back press comes due.
void MainMenuManager::OnTuningClick() {
    tuning_.open = true;
    fire(HomeScreen, "FadeOut");
    setShown(TuningScreen, true);
    fire(TuningScreen, "FadeIn");
}

// Each back press adds one to the count and queues exactly one SetTuningOff to take it off again;
// the two must stay paired or the screen would hide early or not at all.
void MainMenuManager::OnTuningBackClick() {
    tuning_.open = false;
    ++tuning_.pendingHides;
    fire(HomeScreen, "FadeIn");
    callLater<&MainMenuManager::SetTuningOff>(0.3f);
    fire(TuningScreen, "FadeOut");
}

// Back at 0 s, open at 0.1 s and back at 0.2 s: the call at 0.3 s lowers the count from 2 to 1 and
// leaves the screen, and the one at 0.5 s hides it. Without the count, the first call would cut
// the second fade short.
void MainMenuManager::SetTuningOff() {
    if (tuning_.pendingHides > 0) --tuning_.pendingHides;
    if (tuning_.open || tuning_.pendingHides > 0) return;
    setShown(TuningScreen, false);
}

void MainMenuManager::OnSettingsClick() {
    settings_.open = true;
    setShown(SettingsPanel, true);
    fire(SettingsPanel, "FadeIn");
}

// Unlike tuning, settings never fades the home screen out, so there is nothing to fade back in
// here.
void MainMenuManager::OnSettingsBack() {
    settings_.open = false;
    ++settings_.pendingHides;
    callLater<&MainMenuManager::OnSettingsDisappear>(0.3f);
    fire(SettingsPanel, "FadeOut");
}

void MainMenuManager::OnSettingsDisappear() {
    if (settings_.pendingHides > 0) --settings_.pendingHides;
    if (settings_.open || settings_.pendingHides > 0) return;
    setShown(SettingsPanel, false);
}

}  // namespace rl
