/*
 * Passes velocities to the Box2D body once it exists and to stored fields before that; showing
 * registers the component with the physics world, or enables the body it already has.
 */
#include "platform/physics/body_2d.hpp"

#include <box2d/box2d.h>

#include <cassert>

#include "platform/core/scene.hpp"
#include "platform/physics/physics_world.hpp"

namespace rl {

Body2D::~Body2D() { leaveWorld(); }

void Body2D::onActivated() {
    if (removed()) return;
    if (!n_.registered) {
        scene().physics().add(*this);
        return;
    }
    // A registered component may still have no body, when it is hidden and shown again before the
    // first step.
    if (n_.body) n_.body->SetEnabled(true);
}

void Body2D::onDeactivated() {
    if (n_.body) n_.body->SetEnabled(false);
}

void Body2D::onRemoved() { leaveWorld(); }

void Body2D::leaveWorld() {
    if (n_.registered) n_.world->remove(*this);
}

Vec2 Body2D::getLinearVelocity() const {
    if (!n_.body) return velocity_;
    const b2Vec2 v = n_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Body2D::setLinearVelocity(Vec2 v) {
    if (!n_.body) {
        velocity_ = v;
        return;
    }
    n_.body->SetLinearVelocity({v.x, v.y});
}

float Body2D::getAngularVelocity() const { return n_.body ? n_.body->GetAngularVelocity() : angularVelocity_; }

void Body2D::setAngularVelocity(float w) {
    if (!n_.body) {
        angularVelocity_ = w;
        return;
    }
    n_.body->SetAngularVelocity(w);
}

void Body2D::setMass(float kg) {
    assert(kg > 0.0f && "a body's mass must be positive");
    // Written as a negation so that NaN is refused too where assert is compiled out.
    if (!(kg > 0.0f)) return;
    mass_ = kg;
    if (n_.body) {
        n_.world->applyMass(*this);
        n_.world->retuneJointsOf(*this);
    }
}

// Needs no body: calls with 5 and -2 leave 3 pending.
void Body2D::applyTorque(float torque) { n_.torque += torque; }

}  // namespace rl
