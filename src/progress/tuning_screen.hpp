#pragma once
// The tuning screen sells the fuel tank, engine and wheel upgrades: one level
// for 1000 coins, up to 14 each. Each level shows as a lit bar and a number;
// a buy button goes dead at 14 (or a stored level above it).

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/store/store_key.hpp"

namespace rl {

class UiText;
class UiButton;

class TuningScreen : public ComponentOf<TuningScreen> {
public:
    Ref<SceneObject> Fuel;  // its children are the bars for levels 1, 2, 3, ...
    Ref<SceneObject> Engine;
    Ref<SceneObject> Wheel;
    Ref<UiText> acquiredFuel;
    Ref<UiText> acquiredEngine;
    Ref<UiText> acquiredWheel;
    std::vector<Ref<SceneObject>> fuelBars;
    std::vector<Ref<SceneObject>> engineBars;
    std::vector<Ref<SceneObject>> wheelBars;
    Ref<UiButton> buyFuel;
    Ref<UiButton> buyEngine;
    Ref<UiButton> buyWheel;

    static constexpr int kPrice = 1000;  // coins a level, every level
    static constexpr int kTopLevel = 14;

    void onBegin() override;
    void OnBuyFuelClick();
    void OnBuyEngineClick();
    void OnBuyWheelClick();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&TuningScreen::OnBuyFuelClick>("OnBuyFuelClick"),
        bind<&TuningScreen::OnBuyEngineClick>("OnBuyEngineClick"),
        bind<&TuningScreen::OnBuyWheelClick>("OnBuyWheelClick"),
    };

private:
    struct Upgrade {
        IntKey key;
        std::vector<Ref<SceneObject>>& bars;
        UiText* text;
        UiButton* button;
    };
    void buy(const Upgrade& u);
};

}  // namespace rl
