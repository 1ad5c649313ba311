#pragma once
// Numbered level goals kept between runs: level L is cleared by reaching
// L x 200 metres from the start of a run. A clear stores the next level, pays
// 10000 coins at once and plays three popups in turn. A stored level below 1
// counts as 1.

#include <cstdint>
#include <string>

#include "platform/core/component.hpp"

namespace rl {

class UiText;
class AnimController;
class distanceCalculator;

class levelManagement : public ComponentOf<levelManagement> {
public:
    int32_t currentLevel = 1;
    AnimController* LevelClearedPopUp = nullptr;
    AnimController* LevelInfoPopUp = nullptr;
    AnimController* GotCoins = nullptr;
    UiText* levelDetails = nullptr;
    int32_t targetDistance = 200;  // metres from the run's start
    distanceCalculator* calculator = nullptr;
    UiText* distanceLeft = nullptr;

    void onBegin() override;
    void onFrame() override;
    void ShowNewDetails();
    void ShowCoins();

    void remapReferences(const RefMap& m) override;

protected:
    void bindMethods() override;

private:
    std::string levelText() const;
};

}  // namespace rl
