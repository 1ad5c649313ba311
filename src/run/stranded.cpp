/*
 * Each frame this tests the vehicle tagged "Player" first for being under the terrain, then for
 * lying tipped and still, and either finding calls Death::Crash. The first test returns early, so
 * a frame makes at most one of those calls. tippedFor carries the second test's count between
 * frames, and frozen frames leave it as it stands.
 */
#include "run/stranded.hpp"

#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "run/death.hpp"
#include "terrain/ground_manager.hpp"

namespace rl {

namespace {

// Degrees away from upright, 0 to 180, whichever way it leans.
float tilt(float rotation) {
    // fmod keeps the sign, so negative turns are lifted by 360: -90 becomes 270, then 90.
    const float r = std::fmod(rotation, 360.0f);
    const float a = std::fabs(r < 0.0f ? r + 360.0f : r);
    return a > 180.0f ? 360.0f - a : a;
}

}  // namespace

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
    // With the surface at 5, a vehicle under 3 is set at 6.5. Without a GroundManager only this
    // test is skipped.
    if (ground_ != nullptr && ground_->surfaceNear(at.x, groundX, surface) && at.y < surface - kBelowGround) {
        vehicle_->setPosition({groundX, surface + kLiftAboveGround, 0.0f});
        vehicle_->setRotation(0.0f);
        body_->setLinearVelocity({0.0f, 0.0f});
        body_->setAngularVelocity(0.0f);
        tippedFor = 0.0f;
        death_->Crash();
        return;
    }

    // tipped over and nearly still
    const Vec2 v = body_->getLinearVelocity();
    const bool still = std::hypot(v.x, v.y) < kStillSpeed && std::fabs(body_->getAngularVelocity()) < kStillTurn;
    if (tilt(vehicle_->rotation()) > kTipDegrees && still) {
        tippedFor += dt;
        // The small slack lets frame steps whose float sum falls just short still count as the
        // full time.
        if (tippedFor + 1e-4f >= kTippedSeconds) {
            tippedFor = 0.0f;
            death_->Crash();
        }
    } else {
        tippedFor = 0.0f;
    }
}

}  // namespace rl
