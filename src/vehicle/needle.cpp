/*
 * Looks up the tagged vehicle's controller once on begin, then each frame turns the object one
 * degree according to that controller's pedal flags.
 */
#include "vehicle/needle.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {

void Needle::onBegin() {
    player = scene().findWithTag("Player");
    playerC = player ? player->get<MyCarController>() : nullptr;
    object().setRotation(100.0f);
}

void Needle::onFrame() {
    if (!rpm || !playerC) return;
    // Relative to the parent, in [0, 360).
    const float a = object().localRotation();
    if (playerC->GoForward || playerC->BrakePressed) {
        if (engine().log().listening()) engine().log().line(std::to_string(a));
        // The angle is tested before the turn, so the last step down starts just above 5.
        if (a > 5.0f) object().rotateZ(-1.0f);
    } else if (a < 99.0f) {
        object().rotateZ(1.0f);
    }
}

}  // namespace rl
