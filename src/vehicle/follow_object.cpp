/*
 * Records the offset from the target once in onBegin and reapplies it every frame; without a
 * target nothing moves.
 */
#include "vehicle/follow_object.hpp"

#include "platform/core/scene.hpp"

namespace rl {

void followObject::onBegin() {
    if (target == nullptr) target = scene().findWithTag("Player");
    if (target) offset = object().position() - target->position();
}

void followObject::onFrame() {
    if (target) object().setPosition(target->position() + offset);
}

}  // namespace rl
