#pragma once
// The two on-screen pedals as scripts and the autopilot press them: found by
// the handler names their press and release call and pressed at the centre of
// where they are drawn, through the router, so that whatever covers a pedal
// gets the press instead; each caller uses pointers of its own so they never
// clash with the mouse or a finger.

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/ui/ui_router.hpp"

namespace rl {

struct PedalHandlers {
    const char* down;  // called when the pedal is pressed
    const char* up;    // called when it is let go
};

inline constexpr PedalHandlers kAcceleratorPedal{"OnAcceleratorHoldDown", "OnAcceleratorLetGo"};
inline constexpr PedalHandlers kBrakePedal{"OnBrakeHoldDown", "OnBrakeLetGo"};

// Puts `pointer` down on the pedal when a press at its centre reaches it.
// The target says which: its button is null when the scene shows no such
// pedal, and `reachable` false when something covers it.
// The button is found and pressed on one list of the canvases: nothing
// changes between the two.
inline UiTarget pressPedal(Engine& engine, const PedalHandlers& pedal, int pointer) {
    Scene& scene = *engine.scene();
    const DrawList canvases = buildDrawList(scene, DrawParts::CanvasesOnly);
    const UiTarget t = UiRouter::target(canvases, scene, pedal.down, UiRouter::Which::Down);
    if (t.reachable) engine.ui().dispatch(scene, {PointerEvent::Kind::Down, pointer, t.rect.centre()}, canvases);
    return t;
}

// Lifts `pointer` from the pedal it holds (a release reaches its button
// whatever covers it now); false when the scene shows no such pedal.
inline bool releasePedal(Engine& engine, const PedalHandlers& pedal, int pointer) {
    Scene& scene = *engine.scene();
    const DrawList canvases = buildDrawList(scene, DrawParts::CanvasesOnly);
    const UiTarget t = UiRouter::target(canvases, scene, pedal.up, UiRouter::Which::Up);
    if (!t.button) return false;
    engine.ui().dispatch(scene, {PointerEvent::Kind::Up, pointer, t.rect.centre()}, canvases);
    return true;
}

}  // namespace rl
