#pragma once
// A wheel on a sprung suspension. The component sits on the vehicle: it joins
// the nearest Body2D at or above its own object (the vehicle body) to
// `connectedBody` (the wheel). The wheel turns freely about its centre — there
// is no motor; wheels are driven by torque on the wheel bodies — and slides
// along `axis` against a spring.
//
// The joint is made at the first physics step after both bodies are in the
// world, with their fixtures and masses: the anchor is the wheel body's
// origin (its object's position) at that moment, and the suspension's rest
// position is where the wheel then stands. The spring is given as a frequency
// and a damping ratio; stiffness and damping follow from the two bodies'
// masses (Box2D's b2LinearStiffness, on the pair's reduced mass) and are
// worked out again whenever either mass changes, so the suspension keeps its
// frequency when a vehicle grows heavier. For a 1.5 kg body on two 0.3 kg
// wheels at 4 Hz, the body sinks about 4.7 cm under its own weight.
//
// Box2D caps any body's spin at 94.2 rad/s at 60 Hz (see body_2d.hpp): 37.7 m/s
// at the rim of a 0.4 m wheel.
//
// Put the wheel's object below the vehicle's object, so that moving the
// vehicle by code (a revive) moves its wheels with it. A template copy joins
// the copies of its bodies (connectedBody follows the copy, see ref.hpp).

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

class b2Joint;

namespace rl {

class Body2D;
class PhysicsWorld;

class WheelJoint : public ComponentOf<WheelJoint> {
public:
    // The wheel.
    Ref<Body2D> connectedBody;
    // Direction of suspension travel in this object's local coordinates; the
    // default is the vehicle's up axis.
    Vec2 axis{0.0f, 1.0f};
    // Spring frequency in hertz (0: no spring, the wheel slides freely between
    // the limits) and damping ratio (1: critically damped).
    float frequency = 4.0f;
    float dampingRatio = 0.7f;
    // Optional travel limits along the axis, metres from the rest position.
    bool useLimits = false;
    float lowerTranslation = -0.25f;
    float upperTranslation = 0.25f;

    WheelJoint() = default;
    WheelJoint(const WheelJoint&) = default;
    ~WheelJoint() override;

    // The vehicle body: the nearest Body2D at or above this object.
    Body2D* body() const;
    bool inWorld() const { return n_.joint != nullptr; }
    // Wheel travel along the axis from the rest position in metres (positive
    // when the wheel has moved towards the vehicle's up side, i.e. the
    // suspension is compressed); 0 while not in the world.
    float translation() const;
    // The spring as set in Box2D: N/m and N·s/m; 0 while not in the world.
    float stiffness() const;
    float damping() const;
    // Applies changed frequency / dampingRatio / limits at once.
    void retune();
    // The Box2D joint, for tests and tools; null unless inWorld().
    b2Joint* native() const { return n_.joint; }
    void onActivated() override;
    void onDeactivated() override;
    void onRemoved() override;

private:
    friend class PhysicsWorld;

    // Box2D state and bookkeeping; a copy starts without any.
    struct Native {
        PhysicsWorld* world = nullptr;
        b2Joint* joint = nullptr;
        Body2D* a = nullptr;  // the bodies it was made with
        Body2D* b = nullptr;
        // The joint's frame from its first making, so that showing the vehicle
        // again does not move the suspension's rest position.
        bool framed = false;
        Vec2 localAnchorA, localAnchorB, localAxisA;
        bool registered = false;
        Native() = default;
        Native(const Native&) {}
        Native& operator=(const Native&) = delete;
    };

    bool wantsJoint() const;
    void leaveWorld();

    Native n_;
};

}  // namespace rl
