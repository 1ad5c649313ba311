#pragma once
// Numbered level goals kept between runs: level L is cleared by reaching
// L x 200 metres from the start of a run. A clear stores the next level, pays
// 10000 coins at once and plays three popups in turn. A stored level below 1
// counts as 1.

#include <cstdint>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class UiText;
class AnimController;
class distanceCalculator;

class levelManagement : public ComponentOf<levelManagement> {
public:
    int32_t currentLevel = 1;
    Ref<AnimController> LevelClearedPopUp;
    Ref<AnimController> LevelInfoPopUp;
    Ref<AnimController> GotCoins;
    Ref<UiText> levelDetails;
    int32_t targetDistance = 200;  // metres from the run's start
    Ref<distanceCalculator> calculator;
    Ref<UiText> distanceLeft;

    void onBegin() override;
    void onFrame() override;
    void ShowNewDetails();
    void ShowCoins();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&levelManagement::ShowNewDetails>("ShowNewDetails"),
        bind<&levelManagement::ShowCoins>("ShowCoins"),
    };

private:
    static std::string levelText(int32_t level);
    // Names the details' next texts to be made ahead.
    void detailsAhead();

    ShownNumber shownLeft_;  // the metres `distanceLeft` shows
};

}  // namespace rl
