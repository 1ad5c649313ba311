#pragma once
// Told when a physics step goes into Box2D's own step and when it comes back,
// for tools that measure where a frame's time goes (the benchmarks). Our own
// code that Box2D calls from inside its step (the contact listener) counts as
// outside Box2D: the observer hears Box2D left for it and came back after it.
// The engine hands one observer to the physics world of every scene it loads
// (Engine::setPhysicsObserver); the game never sets one.

namespace rl {

class PhysicsObserver {
public:
    virtual ~PhysicsObserver() = default;
    virtual void enteredBox2D() = 0;
    virtual void leftBox2D() = 0;
};

}  // namespace rl
