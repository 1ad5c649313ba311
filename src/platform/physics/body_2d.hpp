#pragma once
// A 2D rigid body on its scene object. The body takes the object's world pose
// when it enters the world (at the first physics step after the object first
// shows) and from then on writes its pose back to the object after every step
// while it moves. Colliders on the object and on descendants without a body of
// their own become its fixtures.
//
// Units: metres, kilograms, seconds; angles of objects in degrees, angular
// velocity in radians per second, counter-clockwise positive, so a negative
// torque turns clockwise (rolls a wheel forward along +x).
//
// Mass is set directly, not derived from collider density: the colliders'
// shapes and densities only distribute it, and rotational inertia scales with
// it (a solid disc of mass m and radius r gets m r² / 2).
//
// Box2D turns a body at most a quarter turn (b2_maxRotation) per step, so at
// 60 Hz no body spins faster than 94.2 rad/s: a wheel of radius 0.4 m tops out
// at 37.7 m/s of rim speed, whatever torque drives it. Vehicle tuning must keep
// its top speeds below that.
//
// Hiding the object disables the body (it keeps its velocity and neither
// moves nor collides); showing it again enables it where the object is then.
// Moving the object by game code moves the body at once (and the bodies on
// objects below it, so lifting a vehicle lifts its wheels), and wakes it.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class b2Body;

namespace rl {

class PhysicsWorld;

enum class BodyType { Dynamic, Static, Kinematic };

class Body2D : public ComponentOf<Body2D> {
public:
    // Read when the body enters the world.
    BodyType type = BodyType::Dynamic;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float gravityScale = 1.0f;
    bool fixedRotation = false;

    Body2D() = default;
    Body2D(const Body2D&) = default;
    ~Body2D() override;

    // Metres per second. A write takes effect at once: the next read returns it
    // and the next step moves the body with it. Writes before the body enters
    // the world are kept for it.
    Vec2 getLinearVelocity() const;
    void setLinearVelocity(Vec2 v);
    // Radians per second, counter-clockwise positive.
    float getAngularVelocity() const;
    void setAngularVelocity(float radiansPerSecond);

    // Kilograms, 1 unless set. Takes effect at once, also before the body is in
    // the world (a scene sets the starting mass this way). Static and kinematic
    // bodies keep the value but are not moved by forces.
    float getMass() const { return mass_; }
    void setMass(float kg);

    // Newton metres, collected until the next physics step: the sum of the
    // torques applied since the last step acts during that one step, then the
    // collection starts again from 0. While the time scale is 0 there is no
    // step, so torques wait for the first step after the game resumes.
    void applyTorque(float torque);
    float pendingTorque() const { return n_.torque; }

    // True once the body exists in the world (after the first step it took
    // part in) and until it is removed.
    bool inWorld() const { return n_.body != nullptr; }
    // The Box2D body, for tests and tools; null until inWorld().
    b2Body* native() const { return n_.body; }

    void onActivated() override;
    void onDeactivated() override;
    void onRemoved() override;

private:
    friend class PhysicsWorld;

    // Box2D state and bookkeeping; a copy starts without any.
    struct Native {
        PhysicsWorld* world = nullptr;
        b2Body* body = nullptr;
        Body2D* parentBody = nullptr;  // nearest body above, for writing back
        int depth = 0;
        float torque = 0.0f;
        bool registered = false;
        bool massDirty = false;
        bool wrote = false;  // pose written in this step
        Native() = default;
        Native(const Native&) {}
        Native& operator=(const Native&) = delete;
    };

    void leaveWorld();

    Native n_;
    float mass_ = 1.0f;
    // Velocities written before the body is in the world.
    Vec2 velocity_;
    float angularVelocity_ = 0.0f;
};

}  // namespace rl
