#pragma once
// Wall time inside Box2D's own steps, for benchmarks that set it as a world's
// physics observer; the contact listener that Box2D calls inside a step is
// ours and counts as the game's.

#include <chrono>

#include "platform/physics/physics_observer.hpp"

namespace rl::bench {

struct Box2DClock final : PhysicsObserver {
    double seconds = 0.0;
    std::chrono::steady_clock::time_point since;
    void enteredBox2D() override { since = std::chrono::steady_clock::now(); }
    void leftBox2D() override {
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    }
};

}  // namespace rl::bench
