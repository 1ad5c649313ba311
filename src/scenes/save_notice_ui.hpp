#pragma once
// The save notice of the menu and the run: a small card on a canvas of its
// own above the game's screens (below a full-screen ad), hidden while saving
// works. `at` is its centre on the canvas, placed where it covers no button.

#include "platform/core/math.hpp"

namespace rl {

class Scene;

void buildSaveNotice(Scene& scene, Vec2 at);

}  // namespace rl
