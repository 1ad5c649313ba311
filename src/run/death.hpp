#pragma once
// The crash rule, on each vehicle's crash sensor (a solid circle that must
// never touch the ground). Touching "Ground" freezes the run, stops the music
// and plays the crash; while the run's one rescue is unused the watch-ad panel
// offers a revive, otherwise the death panel ends the run. OnRevive, granted
// by a reward, sets the vehicle back on its wheels one unit higher.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class Death : public ComponentOf<Death> {
public:
    Ref<SceneObject> deathPanel;  // first text label: its title
    Ref<SceneObject> watchAd;     // title, question, yes and no
    Ref<SceneObject> revive;      // with the continue button

    void onCollisionContact(const Collision& collision) override;
    // The stop of a crash, whatever caused it (the sensor touching "Ground",
    // or a vehicle that can no longer go on): freezes the run, stops the
    // music, plays the crash, and offers a revive while the rescue is unused.
    void Crash();
    void OnRevive();
    // A second, simpler revive for a control to call: three units up, the
    // velocity kept, the crash sensor left as it is.
    void ReviveNow();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&Death::OnRevive>("OnRevive"),
        bind<&Death::ReviveNow>("ReviveNow"),
    };
};

}  // namespace rl
