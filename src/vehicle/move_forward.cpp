/*
 * While the right arrow is held, applies speed times the frame time as a negative torque to
 * whichever tyres are set, and logs the amount.
 */
#include "vehicle/move_forward.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/body_2d.hpp"

namespace rl {

void moveForward::onFrame() {
    if (!engine().input().held(Key::Right)) return;
    const float amount = speed * engine().time().deltaTime();
    if (frontTyre) frontTyre->applyTorque(-amount);
    if (engine().log().listening()) engine().log().line(std::to_string(amount));
    if (backTyre) backTyre->applyTorque(-amount);
}

}  // namespace rl
