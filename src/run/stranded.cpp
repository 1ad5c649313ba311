#include "run/stranded.hpp"

#include <cmath>

#include "platform/body_2d.hpp"
#include "platform/engine.hpp"
#include "platform/scene.hpp"
#include "run/death.hpp"
#include "terrain/ground_manager.hpp"

namespace rl {

void Stranded::onBegin() {
    vehicle_ = scene().findWithTag("Player");
    body_ = vehicle_ ? vehicle_->get<Body2D>() : nullptr;
    death_ = vehicle_ ? vehicle_->getInChildren<Death>() : nullptr;
    ground_ = object().get<GroundManager>();
}

void Stranded::onFrame() {
    const GameTime& time = engine().time();
    const float dt = time.deltaTime();
    if (dt <= 0.0f || time.timeScale() == 0.0f) return;  // frozen: nothing moves
    if (vehicle_ == nullptr || body_ == nullptr || death_ == nullptr) return;

    // below the ground
    const Vec3 at = vehicle_->position();
    float groundX = 0.0f, surface = 0.0f;
    if (ground_ != nullptr && ground_->surfaceNear(at.x, groundX, surface) && at.y < surface - kBelowGround) {
        vehicle_->setPosition({groundX, surface + kLiftAboveGround, 0.0f});
        vehicle_->setRotation(0.0f);
        body_->setLinearVelocity({0.0f, 0.0f});
        body_->setAngularVelocity(0.0f);
        death_->Crash();
    }
}

}  // namespace rl
