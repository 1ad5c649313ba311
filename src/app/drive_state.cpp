/*
 * Samples the pedals and the clock after a frame; without a tagged vehicle or its controller both
 * pedals stay up, while timeRunning is still read.
 */
#include "app/drive_state.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {

DriveState DriveState::of(Engine& engine) {
    DriveState s;
    s.timeRunning = engine.time().deltaTime() > 0.0f;
    if (SceneObject* vehicle = engine.scene()->findWithTag("Player")) {
        if (const MyCarController* c = vehicle->get<MyCarController>()) {
            s.accelerator = c->GoForward;
            s.brake = c->BrakePressed;
        }
    }
    return s;
}

}  // namespace rl
