#pragma once
// Drives a vehicle's two wheels: torque while the accelerator (or the brake's
// reverse) acts, capped by a forward speed limit; direct per-frame velocity
// steps for braking and rolling out; and a one-second booster. Switches the
// three dirt effects to match. Input comes from the pedal flags (set by the
// player state) and, in parallel, from the arrow keys.
//
// Conventions: velocities in metres per second, only x is used; +x is forward;
// a negative torque turns a wheel clockwise and so rolls it forward; torques
// are scaled by the game frame time (0 at time scale 0) and act in the next
// physics step, velocity writes at once.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class Body2D;
class AnimController;

class MyCarController : public ComponentOf<MyCarController> {
public:
    Ref<Body2D> CarBody;  // not read: the upgrades use the body on this object
    Ref<Body2D> frontTyre;
    Ref<Body2D> backTyre;
    float speed = 0.0f;        // drive torque per second on each wheel, raised on begin
    float maxVelocity = 0.0f;  // drive only while the front wheel's vx is below this
    // Each engine level adds 0.1 kg to the body; with this set the drive
    // torque grows in the same proportion as the body's mass. Off for a
    // vehicle that the extra mass alone already helps (a light bike that
    // rears up under full throttle is steadied by it).
    bool engineRaisesDrive = true;
    Ref<AnimController> GoForth;
    Ref<AnimController> GoBack;
    Ref<AnimController> GoBackF;
    bool HasFuel = false;
    bool Booster = false;
    bool GoForward = false;
    bool BrakePressed = false;

    void onCreate() override;
    void onBegin() override;
    void onFrame() override;

    void StartBooster();
    void EndBooster();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&MyCarController::StartBooster>("StartBooster"),
        bind<&MyCarController::EndBooster>("EndBooster"),
    };

private:
    void driveForward(float dt);
    void driveBackward(float dt);
    void dirt(bool forth, bool back, bool backF);
    void rollOut();
};

}  // namespace rl
