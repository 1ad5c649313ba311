#pragma once
// The save notice of the menu and the run: a small card on a canvas of its
// own above the game's screens (below a full-screen ad), hidden while saving
// works. Its centre sits `offset` canvas pixels from the point `anchor` of the
// canvas (shared/ui_build.hpp), placed where it covers no button at any
// screen shape.

#include "platform/core/math.hpp"

namespace rl {

class Scene;

void buildSaveNotice(Scene& scene, Vec2 anchor, Vec2 offset);

}  // namespace rl
