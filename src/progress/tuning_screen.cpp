/*
 * Shows the stored level of three upgrades and sells further levels for coins. Starting the screen
 * gathers each container's children as bars, switches them off and lights as many as the level;
 * the click handlers then hand their key, bars, label and button to one shared purchase routine.
 * Levels pass through the clamping reader, and a purchase is written to the preferences before the
 * bars and label are redrawn.
 */
#include "progress/tuning_screen.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "progress/upgrade_level.hpp"

namespace rl {

namespace {

// Bars keep the order of the container's children, so index 0 stands for level 1; a null container
// leaves the list empty.
void collectBars(SceneObject* container, std::vector<Ref<SceneObject>>& bars) {
    if (container == nullptr) return;
    for (auto& child : container->children()) {
        bars.push_back(child.get());
        child->setActive(false);
    }
}

// Lights the first `n` bars; a level above the bar count lights them all.
void lightFirst(std::vector<Ref<SceneObject>>& bars, int32_t n) {
    // Zero and below are handled before the cast, since -1 as a size_t would be huge and light
    // every bar.
    const size_t count = n <= 0 ? 0 : std::min(bars.size(), static_cast<size_t>(n));
    for (size_t i = 0; i < count; ++i) bars[i]->setActive(true);
}

void showLevel(UiText* text, int32_t level) {
    if (text) text->text = numberText(static_cast<int64_t>(level));
}

}  // namespace

// The buttons go dead when the clamped level equals kTopLevel; with a higher value on the screen
// that equality could never hold.
static_assert(TuningScreen::kTopLevel == kTopUpgradeLevel, "one top level for the screen and the readers");

void TuningScreen::onBegin() {
    collectBars(Fuel, fuelBars);
    collectBars(Engine, engineBars);
    collectBars(Wheel, wheelBars);
    for (auto* list : {&fuelBars, &engineBars, &wheelBars})
        for (SceneObject* bar : *list) bar->setActive(false);
    PrefsStore& prefs = engine().prefs();
    const int32_t f = readUpgradeLevel(prefs, key::fuel), e = readUpgradeLevel(prefs, key::engine),
                  w = readUpgradeLevel(prefs, key::wheel);
    lightFirst(fuelBars, f);
    lightFirst(engineBars, e);
    lightFirst(wheelBars, w);
    showLevel(acquiredFuel, readUpgradeLevel(prefs, key::fuel));
    showLevel(acquiredEngine, readUpgradeLevel(prefs, key::engine));
    showLevel(acquiredWheel, readUpgradeLevel(prefs, key::wheel));
    // At the top level, or a stored value past it: nothing more to sell.
    if (readUpgradeLevel(prefs, key::fuel) == kTopLevel && buyFuel) buyFuel->interactable = false;
    if (readUpgradeLevel(prefs, key::engine) == kTopLevel && buyEngine) buyEngine->interactable = false;
    if (readUpgradeLevel(prefs, key::wheel) == kTopLevel && buyWheel) buyWheel->interactable = false;
}

// With 2500 coins and level 3, this stores level 4 and leaves 1500 coins; exactly 1000 coins is
// enough and leaves 0.
void TuningScreen::buy(const Upgrade& u) {
    PrefsStore& prefs = engine().prefs();
    const int32_t coins = prefs.GetInt(key::coins);
    if (coins < kPrice) return;  // refused without a word
    const int32_t level = readUpgradeLevel(prefs, u.key) + 1;
    prefs.SetInt(u.key, level);
    prefs.SetInt(key::coins, coins - kPrice);
    lightFirst(u.bars, level);
    showLevel(u.text, readUpgradeLevel(prefs, u.key));
    if (readUpgradeLevel(prefs, u.key) == kTopLevel && u.button) u.button->interactable = false;
}

void TuningScreen::OnBuyFuelClick() { buy({key::fuel, fuelBars, acquiredFuel, buyFuel}); }
void TuningScreen::OnBuyEngineClick() { buy({key::engine, engineBars, acquiredEngine, buyEngine}); }
void TuningScreen::OnBuyWheelClick() { buy({key::wheel, wheelBars, acquiredWheel, buyWheel}); }

}  // namespace rl
