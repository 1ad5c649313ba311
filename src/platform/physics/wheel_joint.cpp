/*
 * Ties a Box2D suspension joint to its component's life: the first activation registers with the
 * scene's physics world, while one that finds it registered only marks that world dirty. Making
 * the joint is left to the world, so the readings give 0 until then.
 */
#include "platform/physics/wheel_joint.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/physics_world.hpp"

namespace rl {

WheelJoint::~WheelJoint() { leaveWorld(); }

Body2D* WheelJoint::body() const { return object().getInParent<Body2D>(); }

bool WheelJoint::wantsJoint() const {
    return n_.registered && !removed() && !object().destroyed() && object().showing() &&
           connectedBody != nullptr;  // empty once the wheel's body is removed
}

void WheelJoint::onActivated() {
    if (removed()) return;
    if (!n_.registered) {
        scene().physics().add(*this);
        return;
    }
    n_.world->markDirty();
}

void WheelJoint::onDeactivated() {
    if (n_.registered) n_.world->detach(*this);
}

void WheelJoint::onRemoved() { leaveWorld(); }

void WheelJoint::leaveWorld() {
    if (n_.registered) n_.world->remove(*this);
}

float WheelJoint::translation() const {
    return n_.joint ? static_cast<b2WheelJoint*>(n_.joint)->GetJointTranslation() : 0.0f;
}

float WheelJoint::stiffness() const { return n_.joint ? static_cast<b2WheelJoint*>(n_.joint)->GetStiffness() : 0.0f; }

float WheelJoint::damping() const { return n_.joint ? static_cast<b2WheelJoint*>(n_.joint)->GetDamping() : 0.0f; }

void WheelJoint::retune() {
    if (!n_.joint) return;
    auto* j = static_cast<b2WheelJoint*>(n_.joint);
    float k = 0.0f, d = 0.0f;
    // Negative settings count as 0. For bodies of 1.5 kg and 0.3 kg the reduced mass is 0.25 kg,
    // so 4 Hz gives about 158 N/m and ratio 0.7 about 8.8 N·s/m.
    b2LinearStiffness(k, d, std::max(0.0f, frequency), std::max(0.0f, dampingRatio), j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(k);
    j->SetDamping(d);
    j->EnableLimit(useLimits);
    // Box2D asserts lower <= upper, so limits given in reverse are swapped.
    if (useLimits)
        j->SetLimits(std::min(lowerTranslation, upperTranslation), std::max(lowerTranslation, upperTranslation));
}

}  // namespace rl
