#pragma once
// The screen that asks the player to turn the phone: the game is played in
// landscape, and while the screen stands upright this is all it shows (an
// upright canvas, see platform/ui/canvas.hpp) and game time stands still.
// Every scene has one.

namespace rl {

class Scene;

void buildTurnScreen(Scene& scene);

}  // namespace rl
