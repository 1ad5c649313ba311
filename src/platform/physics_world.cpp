/*
 * A step here ignores its time and leaves the scene unchanged.
 */
#include "platform/physics_world.hpp"

namespace rl {

void PhysicsWorld::step(float) { (void)scene_; }

}  // namespace rl
