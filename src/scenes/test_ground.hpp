#pragma once
// A long hand-shaped ground for driving before the endless chain exists:
// a flat start, a ramp and a jump, a big hill, then rolling hills that grow.

#include "platform/math.hpp"

namespace rl {

class Scene;

// Ground height in metres at x (metres from the start).
float testGroundHeight(float x);
// Lays the ground from x = -51 to `length` metres as tagged "Ground" pieces.
void buildTestGround(Scene& scene, float length);

}  // namespace rl
