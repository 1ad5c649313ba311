#pragma once
// The scene's 2D physics world (Box2D 2.4), stepped at a fixed 60 Hz by the
// engine. One world unit is one metre; gravity is (0, -9.81) m/s².
//
// The components Body2D, the colliders and WheelJoint enter the world lazily:
// a component registers when it is activated, and what it needs in Box2D is
// made at the start of the next step, when every object of the frame has been
// created and placed. A step, in order:
//   1. pending bodies, then fixtures, then masses, then joints are made
//   2. torques collected since the last step are applied
//   3. Box2D steps once
//   4. every awake dynamic or kinematic body writes its pose to its object
//      (parents before children, so a wheel below a car lands where it is)
//   5. the contacts that began in the step are delivered, in the order Box2D
//      reported them: a trigger contact to the components of the trigger's
//      object, a solid one to those of both objects; each call only while
//      both colliders are still in the world
// Nothing runs game code inside Box2D's step; hooks may change the world
// freely (remove, disable, destroy, move, instantiate).
//
// Moving an object with a body or collider by game code (setPosition,
// setRotation, setLocal*) moves its body and the bodies of its subtree at
// once. Moving an ancestor that has no physics component of its own is not
// seen until something in the subtree is rebuilt; place ground before its
// first step (as instantiate-then-setPosition in one hook does).

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/math.hpp"

class b2World;
class b2Contact;
class b2Fixture;
class b2Joint;

namespace rl {

class PhysicsObserver;
class Scene;
class SceneObject;
class Body2D;
class Collider;
class WheelJoint;
struct Affine;

class PhysicsWorld {
public:
    static constexpr float kStep = 1.0f / 60.0f;  // seconds
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr float kGravityY = -9.81f;  // m/s²

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `dt` seconds, then the contacts it found are delivered.
    void step(float dt);
    // Makes whatever waits to enter the world; step() does it first anyway.
    void flush();

    Scene& scene() const { return scene_; }
    // The Box2D world, for tests, tools and benchmarks. Game code uses the
    // components.
    b2World& native() { return *world_; }
    // Told when each step goes into Box2D and comes back (see
    // physics_observer.hpp); null: nobody. The observer must outlive the world
    // or be taken away first.
    void setObserver(PhysicsObserver* observer) { observer_ = observer; }

private:
    friend class Body2D;
    friend class Collider;
    friend class WheelJoint;
    class Events;
    struct Link;
    struct Contact {
        Collider* a = nullptr;
        Collider* b = nullptr;
        unsigned epochA = 0, epochB = 0;
        bool sensorA = false, sensorB = false;
        Vec2 point, normal, relativeVelocity;  // normal from a to b; velocity of b relative to a
    };

    // --- used by the components
    void add(Body2D& b);
    void remove(Body2D& b);
    void add(Collider& c);
    void remove(Collider& c);
    void add(WheelJoint& j);
    void remove(WheelJoint& j);
    // Takes the fixture (or joint) out of the world now; it is made again before
    // the next step if it is still wanted then.
    void detach(Collider& c);
    void detach(WheelJoint& j);
    void markDirty() { dirty_ = true; }

    // --- inside
    void link(SceneObject& o);
    void unlink(SceneObject& o);
    void objectMoved(SceneObject& o);
    void buildBody(Body2D& b);
    void buildCollider(Collider& c);
    void buildJoint(WheelJoint& j);
    void applyMass(Body2D& b);
    void retuneJointsOf(const Body2D& b);
    void teleport(Body2D& b);
    void sortBodies();
    void writeBack();
    void deliver();
    void deliverTrigger(Collider& sensor, Collider& other, const Contact& k);
    void deliverCollision(Collider& own, Collider& other, const Contact& k, bool ownIsA);
    bool live(const Contact& k) const;
    // --- from Box2D's callbacks
    void contactBegan(b2Contact& c);
    void fixtureGone(b2Fixture& f);
    void jointGone(b2Joint& j);
    static Affine placement(const SceneObject& shapeObject, const SceneObject& bodyObject);

    Scene& scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Events> events_;
    // Registration order, which is also the order things are built in, so that
    // the same scene always makes the same world.
    std::vector<Body2D*> bodies_;  // sorted parents first before writing back
    std::vector<Collider*> colliders_;
    std::vector<WheelJoint*> joints_;
    std::unordered_map<SceneObject*, std::unique_ptr<Link>> links_;
    std::vector<Contact> contacts_;    // begun in the current step
    std::vector<Contact> delivering_;  // being handed out
    bool dirty_ = false;
    bool orderDirty_ = false;
    PhysicsObserver* observer_ = nullptr;
    bool stepping_ = false;  // inside Box2D's step
};

}  // namespace rl
