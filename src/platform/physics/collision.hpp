#pragma once
// What a solid contact tells the components of each object involved. It is
// handed to onCollisionContact once when two solid colliders start touching,
// after the physics step that found the contact, and is valid only during
// that call.

#include "platform/core/math.hpp"

namespace rl {

class Collider;

struct Collision {
    // The other collider: the one this object's collider hit. Its tag is
    // collider->tag() (the tag of its object).
    Collider* collider = nullptr;
    // This object's collider that made the contact.
    Collider* own = nullptr;
    // Where the two touch, in world coordinates (metres).
    Vec2 point;
    // Unit vector pointing from the other collider towards the own one: the
    // direction in which the own collider is pushed. A ball landing on flat
    // ground gets (0, 1).
    Vec2 normal;
    // Velocity of the other collider's body at the contact point minus that of
    // the own one, in metres per second, as it was when the contact began
    // (before the step resolved it). A ball falling at 5 m/s onto the ground
    // gets (0, 5).
    Vec2 relativeVelocity;
};

}  // namespace rl
