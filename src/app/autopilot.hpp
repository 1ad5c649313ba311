#pragma once
// A driver for headless runs, soak tests and balance checks. It plays with the
// same pedal presses a player uses and sees only what a player sees: the
// vehicle's attitude and speed on screen and the ground ahead. It never writes
// game state. While the run is frozen (a panel is up) it lets go of the pedals.

#include <optional>

#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class Engine;
class SceneObject;
class UiButton;

class Autopilot {
public:
    // Call once a frame, in the engine's input step.
    void drive(Engine& engine);

    bool holdingAccelerator() const { return accel_; }
    bool holdingBrake() const { return brake_; }

private:
    void set(Engine& engine, bool accel, bool brake);

    bool accel_ = false;
    bool brake_ = false;
    std::optional<Vec3> lastPosition_;
    std::optional<float> lastPitch_;
    float easeOffFrames_ = 0;  // frames left of a deliberate lift-off
    const void* sceneSeen_ = nullptr;
    Ref<SceneObject> vehicle_;  // the one tagged "Player" when last looked for
};

}  // namespace rl
