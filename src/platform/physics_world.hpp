#pragma once
// The scene's 2D physics world, stepped at a fixed 60 Hz by the engine.

namespace rl {

class Scene;

class PhysicsWorld {
public:
    static constexpr float kStep = 1.0f / 60.0f;  // seconds

    explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
    // One fixed step of `dt` seconds, then the contacts it found are delivered.
    void step(float dt);

private:
    Scene& scene_;
};

}  // namespace rl
