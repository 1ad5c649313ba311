#pragma once
// The run's heads-up display: fuel gauge, balances, speed gauge, pedals, the
// pause button and the panels that end, offer to rescue or pause a run.

namespace rl {

class Scene;
class PlayerState;
class FuelManagement;
class UIManager;

// Builds the display and wires it to the run's components on "MAIN".
void buildGameplayHud(Scene& scene, PlayerState& player, FuelManagement& fuel, UIManager& ui);

}  // namespace rl
