#pragma once
// The run's heads-up display: fuel gauge, balances, speed gauge, pedals, the
// pause button and the panels that end, offer to rescue or pause a run.
//
// Laid out to leave the road ahead clear at every screen shape: the pedals,
// compact, in the bottom corners (their presses reach into the corners), the
// speed and fuel gauges together in the top left corner, the distance at the
// top, the balances and pause in the top right corner, popups and panels in
// the middle.

#include "platform/core/math.hpp"

namespace rl {

class Scene;
class SceneObject;
class PlayerState;
class FuelManagement;
class UIManager;

// A place for a control on the HUD: its centre `offset` canvas pixels from
// the point `anchor` of the canvas (0..1 each way, y down).
struct HudSlot {
    Vec2 anchor;
    Vec2 offset;
};
// The pedals' places, and the place for a control above the accelerator
// (the booster's): a round button of up to 110 px there clears the pedal.
inline constexpr HudSlot kBrakeSlot{{0.0f, 1.0f}, {100.0f, -118.0f}};
inline constexpr HudSlot kAcceleratorSlot{{1.0f, 1.0f}, {-100.0f, -118.0f}};
inline constexpr HudSlot kAboveAcceleratorSlot{{1.0f, 1.0f}, {-100.0f, -305.0f}};

// Keeps a control of the HUD canvas (a direct child of the canvas "HUD") in
// that slot at every screen shape.
void placeInHud(SceneObject& control, HudSlot slot);

// Builds the display and wires it to the run's components on "MAIN".
void buildGameplayHud(Scene& scene, PlayerState& player, FuelManagement& fuel, UIManager& ui);

}  // namespace rl
