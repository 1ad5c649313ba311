#pragma once
// The two on-screen pedals as scripts and the autopilot press them: found by
// the handler names their press and release call, pressed and lifted with a
// pointer of the caller's own so they never clash with the mouse or a finger.

#include "platform/ui_button.hpp"
#include "platform/ui_router.hpp"

namespace rl {

class Scene;

struct PedalHandlers {
    const char* down;  // called when the pedal is pressed
    const char* up;    // called when it is let go
};

inline constexpr PedalHandlers kAcceleratorPedal{"OnAcceleratorHoldDown", "OnAcceleratorLetGo"};
inline constexpr PedalHandlers kBrakePedal{"OnBrakeHoldDown", "OnBrakeLetGo"};

// Presses the pedal with `pointer`; false when the scene shows no such pedal.
inline bool pressPedal(Scene& scene, const PedalHandlers& pedal, int pointer) {
    UiButton* b = UiRouter::findByHandler(scene, pedal.down, UiRouter::Which::Down);
    if (b) b->pointerDown(pointer);
    return b != nullptr;
}

// Lifts the pedal that `pointer` holds; false when the scene shows no such pedal.
inline bool releasePedal(Scene& scene, const PedalHandlers& pedal, int pointer) {
    UiButton* b = UiRouter::findByHandler(scene, pedal.up, UiRouter::Which::Up);
    if (b) b->pointerUp(pointer, false);
    return b != nullptr;
}

}  // namespace rl
