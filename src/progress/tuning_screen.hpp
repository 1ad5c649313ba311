#pragma once
// The tuning screen sells the fuel tank, engine and wheel upgrades: one level
// for 1000 coins, up to 14 each. Each level shows as a lit bar and a number;
// a buy button goes dead at 14 (or a stored level above it).

#include <vector>

#include "platform/core/component.hpp"

namespace rl {

class UiText;
class UiButton;

class TuningScreen : public ComponentOf<TuningScreen> {
public:
    SceneObject* Fuel = nullptr;    // its children are the bars for levels 1, 2, 3, ...
    SceneObject* Engine = nullptr;
    SceneObject* Wheel = nullptr;
    UiText* acquiredFuel = nullptr;
    UiText* acquiredEngine = nullptr;
    UiText* acquiredWheel = nullptr;
    std::vector<SceneObject*> fuelBars;
    std::vector<SceneObject*> engineBars;
    std::vector<SceneObject*> wheelBars;
    UiButton* buyFuel = nullptr;
    UiButton* buyEngine = nullptr;
    UiButton* buyWheel = nullptr;

    static constexpr int kPrice = 1000;   // coins a level, every level
    static constexpr int kTopLevel = 14;

    void onBegin() override;
    void OnBuyFuelClick();
    void OnBuyEngineClick();
    void OnBuyWheelClick();

    void remapReferences(const RefMap& m) override;

protected:
    void bindMethods() override;

private:
    struct Upgrade {
        const char* key;
        std::vector<SceneObject*>& bars;
        UiText* text;
        UiButton* button;
    };
    void buy(const Upgrade& u);
};

}  // namespace rl
