#pragma once
// Pickups along the road, for the ground segment templates: coins worth a
// number of coins each, diamonds, and fuel cans. Each is a small object with
// its trigger, its collect animation, its sound and its picture.

#include "platform/core/math.hpp"

namespace rl {

class SceneObject;
struct GameAssets;

// `at` is relative to `parent`, in metres; the pickup hovers there.
SceneObject& buildCoin(SceneObject& parent, Vec2 at, int value, const GameAssets& assets);
SceneObject& buildDiamond(SceneObject& parent, Vec2 at, const GameAssets& assets);
SceneObject& buildFuelCan(SceneObject& parent, Vec2 at, const GameAssets& assets);

}  // namespace rl
