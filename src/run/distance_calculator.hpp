#pragma once
// How far the run has come: the x distance of the live vehicle from where it
// started, shown in whole metres. The stored high score follows the distance
// up; the first time in a run it is beaten (and 10 m are passed) a popup plays
// and 1.5 seconds later 5000 coins are paid.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/ref.hpp"
#include "platform/store/stored_int.hpp"
#include "progress/store_keys.hpp"

namespace rl {

class UiText;
class AnimController;

class distanceCalculator : public ComponentOf<distanceCalculator> {
public:
    Vec3 startingPos;
    Vec3 offset;
    Ref<SceneObject> PlayerVehicle;
    float DistanceCovered = 0.0f;  // metres along x; negative behind the start
    Ref<UiText> distanceText;
    Ref<AnimController> highScore;  // the new-high-score popup
    Ref<AnimController> coins;      // the coin-reward popup
    bool flag = true;               // the popup may still play this run

    void onBegin() override;
    void onFrame() override;
    void Show();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&distanceCalculator::Show>("Show"),
    };

private:
    StoredInt best_{key::highscore};
    ShownNumber shown_;  // the metres `distanceText` shows
};

}  // namespace rl
