#include "platform/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/physics_observer.hpp"
#include "platform/physics/wheel_joint.hpp"

namespace rl {

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

template <class T>
T* owner(uintptr_t p) {
    return reinterpret_cast<T*>(p);
}
template <class T>
uintptr_t tagOf(T* p) {
    return reinterpret_cast<uintptr_t>(p);
}

bool closeTo(const Affine& p, const Affine& q) {
    constexpr float e = 1e-4f;
    return std::fabs(p.a - q.a) < e && std::fabs(p.b - q.b) < e && std::fabs(p.c - q.c) < e &&
           std::fabs(p.d - q.d) < e && std::fabs(p.tx - q.tx) < e && std::fabs(p.ty - q.ty) < e;
}

int depthOf(const SceneObject& o) {
    int d = 0;
    for (const SceneObject* p = o.parent(); p != nullptr; p = p->parent()) ++d;
    return d;
}

b2BodyType toB2(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

// Tells the world when game code moves an object that carries a body or a
// collider.
struct PhysicsWorld::Link final : TransformListener {
    Link(PhysicsWorld& w, SceneObject& o) : world(w), object(o) {}
    void onTransformSet() override { world.objectMoved(object); }
    PhysicsWorld& world;
    SceneObject& object;
    int refs = 0;
};

// Box2D's callbacks. Inside the step they only take notes; what they note is
// acted on after the step.
class PhysicsWorld::Events final : public b2ContactListener, public b2DestructionListener {
public:
    explicit Events(PhysicsWorld& w) : w_(w) {}

    // Box2D reports a contact per child of a chain; a pair of fixtures counts as
    // touching from its first child contact until its last one ends.
    void BeginContact(b2Contact* c) override {
        const Outside outside(w_.stepping_ ? w_.observer_ : nullptr);
        if (++touching_[key(c)] == 1) w_.contactBegan(*c);
    }
    void EndContact(b2Contact* c) override {
        const Outside outside(w_.stepping_ ? w_.observer_ : nullptr);
        auto it = touching_.find(key(c));
        if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
    }
    // A body's destruction takes its fixtures and joints with it.
    void SayGoodbye(b2Fixture* f) override { w_.fixtureGone(*f); }
    void SayGoodbye(b2Joint* j) override { w_.jointGone(*j); }

private:
    // Our own time inside Box2D's step: the observer hears Box2D left. Box2D
    // also ends contacts outside its step (a body or fixture destroyed, a
    // body disabled); the observer hears nothing of those.
    struct Outside {
        explicit Outside(PhysicsObserver* o) : observer(o) {
            if (observer) observer->leftBox2D();
        }
        ~Outside() {
            if (observer) observer->enteredBox2D();
        }
        Outside(const Outside&) = delete;
        Outside& operator=(const Outside&) = delete;
        PhysicsObserver* observer;
    };
    using Pair = std::pair<const b2Fixture*, const b2Fixture*>;
    struct PairHash {
        size_t operator()(const Pair& p) const {
            const size_t h = std::hash<const void*>()(p.first);
            return h ^ (std::hash<const void*>()(p.second) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
        }
    };
    static Pair key(const b2Contact* c) {
        const b2Fixture* a = c->GetFixtureA();
        const b2Fixture* b = c->GetFixtureB();
        return std::less<const b2Fixture*>()(a, b) ? Pair{a, b} : Pair{b, a};
    }

    PhysicsWorld& w_;
    // Looked up only, never walked, so its order cannot leak into results.
    std::unordered_map<Pair, int, PairHash> touching_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, kGravityY))),
      events_(std::make_unique<Events>(*this)) {
    world_->SetContactListener(events_.get());
    world_->SetDestructionListener(events_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The scene frees its objects first, so normally nothing is left here; if
    // anything is, it must not point at the world any more.
    for (Body2D* b : bodies_) {
        b->n_.body = nullptr;
        b->n_.registered = false;
        b->n_.world = nullptr;
    }
    for (Collider* c : colliders_) {
        c->n_.fixture = nullptr;
        c->n_.ownBody = nullptr;
        c->n_.host = nullptr;
        c->n_.registered = false;
        c->n_.world = nullptr;
    }
    for (WheelJoint* j : joints_) {
        j->n_.joint = nullptr;
        j->n_.registered = false;
        j->n_.world = nullptr;
    }
    for (auto& entry : links_) entry.second->object.setTransformListener(nullptr);
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_.reset();
}

// --- registration

void PhysicsWorld::link(SceneObject& o) {
    std::unique_ptr<Link>& l = links_[&o];
    if (!l) {
        l = std::make_unique<Link>(*this, o);
        o.setTransformListener(l.get());
    }
    ++l->refs;
}

void PhysicsWorld::unlink(SceneObject& o) {
    auto it = links_.find(&o);
    if (it == links_.end()) return;
    if (--it->second->refs > 0) return;
    o.setTransformListener(nullptr);
    links_.erase(it);
}

void PhysicsWorld::add(Body2D& b) {
    assert(!b.n_.registered);
    b.n_.world = this;
    b.n_.registered = true;
    bodies_.push_back(&b);
    link(b.object());
    orderDirty_ = dirty_ = true;
}

void PhysicsWorld::remove(Body2D& b) {
    // Joints that name the body read it as empty already (WheelJoint::connectedBody).
    if (b.n_.body) {
        // Its fixtures and joints go with it (Events::SayGoodbye).
        world_->DestroyBody(b.n_.body);
        b.n_.body = nullptr;
    }
    std::erase(bodies_, &b);
    unlink(b.object());
    b.n_.registered = false;
    b.n_.world = nullptr;
    b.n_.parentBody = nullptr;
    orderDirty_ = dirty_ = true;
}

void PhysicsWorld::add(Collider& c) {
    assert(!c.n_.registered);
    c.n_.world = this;
    c.n_.registered = true;
    c.n_.broken = false;
    colliders_.push_back(&c);
    link(c.object());
    dirty_ = true;
}

void PhysicsWorld::detach(Collider& c) {
    c.n_.broken = false;
    b2Fixture* f = c.n_.fixture;
    if (!f) return;
    // Unmarked first, so that destroying an own body does not report it back.
    f->GetUserData().pointer = 0;
    if (c.n_.ownBody) {
        world_->DestroyBody(c.n_.ownBody);
        c.n_.ownBody = nullptr;
    } else {
        f->GetBody()->DestroyFixture(f);
        if (c.n_.host) c.n_.host->n_.massDirty = true;
    }
    c.n_.fixture = nullptr;
    c.n_.host = nullptr;
    ++c.n_.epoch;
    dirty_ = true;
}

void PhysicsWorld::remove(Collider& c) {
    detach(c);
    std::erase(colliders_, &c);
    for (std::vector<Contact>* q : {&contacts_, &delivering_})
        for (Contact& k : *q) {
            if (k.a == &c) k.a = nullptr;
            if (k.b == &c) k.b = nullptr;
        }
    unlink(c.object());
    c.n_.registered = false;
    c.n_.world = nullptr;
}

void PhysicsWorld::add(WheelJoint& j) {
    assert(!j.n_.registered);
    j.n_.world = this;
    j.n_.registered = true;
    joints_.push_back(&j);
    dirty_ = true;
}

void PhysicsWorld::detach(WheelJoint& j) {
    if (j.n_.joint) world_->DestroyJoint(j.n_.joint);
    j.n_.joint = nullptr;
    j.n_.a = j.n_.b = nullptr;
    dirty_ = true;
}

void PhysicsWorld::remove(WheelJoint& j) {
    detach(j);
    std::erase(joints_, &j);
    j.n_.registered = false;
    j.n_.world = nullptr;
}

void PhysicsWorld::fixtureGone(b2Fixture& f) {
    Collider* c = owner<Collider>(f.GetUserData().pointer);
    if (!c) return;
    c->n_.fixture = nullptr;
    c->n_.host = nullptr;
    ++c->n_.epoch;
    dirty_ = true;  // it finds another body before the next step
}

void PhysicsWorld::jointGone(b2Joint& joint) {
    WheelJoint* j = owner<WheelJoint>(joint.GetUserData().pointer);
    if (!j) return;
    j->n_.joint = nullptr;
    j->n_.a = j->n_.b = nullptr;
    dirty_ = true;
}

// --- building

Affine PhysicsWorld::placement(const SceneObject& shapeObject, const SceneObject& bodyObject) {
    const Vec3 p = bodyObject.position();
    const float r = degToRad(bodyObject.rotation());
    const float cs = std::cos(r), sn = std::sin(r);
    const Affine rigid{cs, -sn, sn, cs, p.x, p.y};
    return rigid.inverse().then(shapeObject.worldTransform());
}

void PhysicsWorld::flush() {
    if (!dirty_) return;
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (!bodies_[i]->n_.body) buildBody(*bodies_[i]);
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i];
        if (c.n_.rebuild) {
            c.n_.rebuild = false;
            detach(c);
        }
        if (!c.n_.fixture && c.wantsFixture()) buildCollider(c);
    }
    for (Body2D* b : bodies_)
        if (b->n_.massDirty && b->n_.body) {
            applyMass(*b);
            retuneJointsOf(*b);
        }
    for (size_t i = 0; i < joints_.size(); ++i) {
        WheelJoint& j = *joints_[i];
        if (!j.n_.joint && j.wantsJoint()) buildJoint(j);
    }
    dirty_ = false;
}

void PhysicsWorld::buildBody(Body2D& b) {
    SceneObject& o = b.object();
    b2BodyDef def;
    def.type = toB2(b.type);
    const Vec3 p = o.position();
    def.position = {p.x, p.y};
    def.angle = degToRad(o.rotation());
    def.linearVelocity = toB2(b.velocity_);
    def.angularVelocity = b.angularVelocity_;
    def.linearDamping = std::max(0.0f, b.linearDamping);
    def.angularDamping = std::max(0.0f, b.angularDamping);
    def.gravityScale = b.gravityScale;
    def.fixedRotation = b.fixedRotation;
    def.enabled = o.showing();
    def.userData.pointer = tagOf(&b);
    b.n_.body = world_->CreateBody(&def);
    b.n_.massDirty = true;
    // From here on the body holds the velocities; a copy starts at rest.
    b.velocity_ = {};
    b.angularVelocity_ = 0.0f;
    // Colliders below that found no body, or a farther one, come over to it.
    for (Collider* c : o.getAllInChildren<Collider>())
        if (c->n_.fixture && c->n_.host != c->object().getInParent<Body2D>()) c->n_.rebuild = true;
}

void PhysicsWorld::buildCollider(Collider& c) {
    Body2D* host = c.object().getInParent<Body2D>();
    b2Body* body = nullptr;
    const SceneObject* bodyObject = nullptr;
    if (host) {
        // A body not activated yet (it shows in the same walk) takes the
        // collider when it registers.
        if (!host->n_.body) return;
        body = host->n_.body;
        bodyObject = &host->object();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        const Vec3 p = c.object().position();
        def.position = {p.x, p.y};
        def.angle = degToRad(c.object().rotation());
        body = world_->CreateBody(&def);
        bodyObject = &c.object();
    }
    const Affine place = placement(c.object(), *bodyObject);
    b2FixtureDef def;
    def.friction = std::max(0.0f, c.friction);
    def.restitution = std::max(0.0f, c.restitution);
    def.density = std::max(0.0f, c.density);
    def.isSensor = c.isTrigger;
    def.userData.pointer = tagOf(&c);
    b2Fixture* f = c.makeFixture(*body, place, def);
    if (!f) {
        if (!host) world_->DestroyBody(body);
        c.n_.broken = true;
        return;
    }
    c.n_.fixture = f;
    c.n_.host = host;
    c.n_.ownBody = host ? nullptr : body;
    c.n_.placed = place;
    if (host) host->n_.massDirty = true;
}

void PhysicsWorld::applyMass(Body2D& b) {
    b.n_.massDirty = false;
    b2Body* body = b.n_.body;
    if (body->GetType() != b2_dynamicBody) return;
    // The shapes share out the mass: solid ones if there are any, else the
    // triggers; by density, or evenly by area when every density is 0.
    bool anySolid = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) anySolid |= !f->IsSensor();
    float m = 0.0f, inertia = 0.0f;
    b2Vec2 moment(0.0f, 0.0f);
    for (int pass = 0; pass < 2 && m <= 0.0f; ++pass) {
        m = inertia = 0.0f;
        moment.SetZero();
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (anySolid && f->IsSensor()) continue;
            b2MassData md;
            f->GetShape()->ComputeMass(&md, pass == 0 ? f->GetDensity() : 1.0f);
            m += md.mass;
            moment += md.mass * md.center;
            inertia += md.I;  // about the body origin
        }
    }
    b2MassData out;
    out.mass = b.mass_;
    out.center.SetZero();
    out.I = 0.0f;  // no area: the body cannot turn
    if (m > 0.0f) {
        const b2Vec2 centre = (1.0f / m) * moment;
        const float aboutCentre = inertia - m * b2Dot(centre, centre);
        out.center = centre;
        if (aboutCentre > 0.0f) out.I = aboutCentre * (b.mass_ / m) + b.mass_ * b2Dot(centre, centre);
    }
    body->SetMassData(&out);
}

void PhysicsWorld::retuneJointsOf(const Body2D& b) {
    for (WheelJoint* j : joints_)
        if (j->n_.joint && (j->n_.a == &b || j->n_.b == &b)) j->retune();
}

void PhysicsWorld::buildJoint(WheelJoint& j) {
    Body2D* a = j.body();
    Body2D* w = j.connectedBody;
    if (!a || !w || a == w || !a->n_.body || !w->n_.body) return;
    b2WheelJointDef def;
    if (j.n_.framed) {
        def.bodyA = a->n_.body;
        def.bodyB = w->n_.body;
        def.localAnchorA = toB2(j.n_.localAnchorA);
        def.localAnchorB = toB2(j.n_.localAnchorB);
        def.localAxisA = toB2(j.n_.localAxisA);
    } else {
        Vec2 axis = j.axis.length() > 0.0f ? j.axis * (1.0f / j.axis.length()) : Vec2{0.0f, 1.0f};
        const float r = degToRad(j.object().rotation());
        const b2Vec2 worldAxis(std::cos(r) * axis.x - std::sin(r) * axis.y,
                               std::sin(r) * axis.x + std::cos(r) * axis.y);
        def.Initialize(a->n_.body, w->n_.body, w->n_.body->GetPosition(), worldAxis);
        def.localAxisA.Normalize();
        j.n_.framed = true;
        j.n_.localAnchorA = fromB2(def.localAnchorA);
        j.n_.localAnchorB = fromB2(def.localAnchorB);
        j.n_.localAxisA = fromB2(def.localAxisA);
    }
    def.collideConnected = false;
    def.enableMotor = false;
    def.enableLimit = j.useLimits;
    def.lowerTranslation = std::min(j.lowerTranslation, j.upperTranslation);
    def.upperTranslation = std::max(j.lowerTranslation, j.upperTranslation);
    // Both masses are final here (fixtures made, masses applied), which the
    // stiffness depends on; Box2D's own default would be no spring at all.
    b2LinearStiffness(def.stiffness, def.damping, std::max(0.0f, j.frequency), std::max(0.0f, j.dampingRatio),
                      def.bodyA, def.bodyB);
    def.userData.pointer = tagOf(&j);
    j.n_.joint = world_->CreateJoint(&def);
    j.n_.a = a;
    j.n_.b = w;
}

// --- moving by code

void PhysicsWorld::teleport(Body2D& b) {
    if (!b.n_.body) return;
    const Vec3 p = b.object().position();
    b.n_.body->SetTransform({p.x, p.y}, degToRad(b.object().rotation()));
    if (b.n_.body->GetType() != b2_staticBody) b.n_.body->SetAwake(true);
}

void PhysicsWorld::objectMoved(SceneObject& moved) {
    std::vector<SceneObject*> stack{&moved};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& comp : o->components()) {
            if (comp->removed()) continue;
            if (comp->isKind(&kKindKey<Body2D>)) {
                if (auto* b = static_cast<Body2D*>(comp.get()); b->n_.registered) teleport(*b);
            } else if (comp->isKind(&kKindKey<Collider>)) {
                auto* c = static_cast<Collider*>(comp.get());
                if (!c->n_.fixture) continue;
                if (c->n_.ownBody) {
                    const Vec3 p = o->position();
                    c->n_.ownBody->SetTransform({p.x, p.y}, degToRad(o->rotation()));
                }
                // A shape moved against its body (or scaled) is made again.
                const SceneObject& bodyObject = c->n_.ownBody ? *o : c->n_.host->object();
                if (!closeTo(placement(*o, bodyObject), c->n_.placed)) {
                    c->n_.rebuild = true;
                    dirty_ = true;
                }
            }
        }
        for (const auto& ch : o->children()) stack.push_back(ch.get());
    }
}

// --- the step

void PhysicsWorld::sortBodies() {
    orderDirty_ = false;
    for (Body2D* b : bodies_) {
        b->n_.depth = depthOf(b->object());
        b->n_.parentBody = nullptr;
        for (const SceneObject* p = b->object().parent(); p && !b->n_.parentBody; p = p->parent())
            for (const auto& comp : p->components())
                if (auto* pb = dynamic_cast<Body2D*>(comp.get()); pb && pb->n_.registered) {
                    b->n_.parentBody = pb;
                    break;
                }
    }
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const Body2D* x, const Body2D* y) { return x->n_.depth < y->n_.depth; });
}

void PhysicsWorld::writeBack() {
    if (orderDirty_) sortBodies();
    // Parents come first, so a parent's pose read for its first child still
    // holds for the others (a car's wheels).
    const SceneObject* below = nullptr;
    SceneObject::PoseBelow poseBelow{};
    for (Body2D* b : bodies_) {
        b->n_.wrote = false;
        b2Body* body = b->n_.body;
        if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        // A resting wheel below a car that moved must be put back where its
        // body is, since its object moved with the car.
        const bool carried = b->n_.parentBody && b->n_.parentBody->n_.wrote;
        if (!body->IsAwake() && !carried) continue;
        const b2Vec2 p = body->GetPosition();
        SceneObject& o = b->object();
        const Vec3 at{p.x, p.y, o.depth()};
        const float degrees = radToDeg(body->GetAngle());
        if (const SceneObject* parent = o.parent()) {
            if (parent != below) {
                poseBelow = parent->poseBelow();
                below = parent;
            }
            o.setPoseQuietly(at, degrees, poseBelow);
        } else {
            o.setPoseQuietly(at, degrees);
        }
        b->n_.wrote = true;
    }
}

void PhysicsWorld::step(float dt) {
    // A scene without physics (the menus) has nothing to step.
    if (bodies_.empty() && colliders_.empty() && joints_.empty()) return;
    flush();
    for (Body2D* b : bodies_) {
        if (b->n_.torque == 0.0f) continue;
        if (b->n_.body) b->n_.body->ApplyTorque(b->n_.torque, true);
        b->n_.torque = 0.0f;
    }
    if (observer_) observer_->enteredBox2D();
    stepping_ = true;
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    stepping_ = false;
    if (observer_) observer_->leftBox2D();
    writeBack();
    deliver();
}

// --- contacts

void PhysicsWorld::contactBegan(b2Contact& contact) {
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    Collider* a = owner<Collider>(fa->GetUserData().pointer);
    Collider* b = owner<Collider>(fb->GetUserData().pointer);
    if (!a || !b) return;
    Contact k;
    k.a = a;
    k.b = b;
    k.epochA = a->n_.epoch;
    k.epochB = b->n_.epoch;
    k.sensorA = fa->IsSensor();
    k.sensorB = fb->IsSensor();
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    b2Vec2 point = 0.5f * (ba->GetPosition() + bb->GetPosition());
    b2Vec2 normal(0.0f, 0.0f);
    const int n = contact.GetManifold()->pointCount;
    if (n > 0) {
        b2WorldManifold wm;
        contact.GetWorldManifold(&wm);
        point.SetZero();
        for (int i = 0; i < n; ++i) point += wm.points[i];
        point *= 1.0f / static_cast<float>(n);
        normal = wm.normal;
    }
    k.point = fromB2(point);
    k.normal = fromB2(normal);
    k.relativeVelocity =
        fromB2(bb->GetLinearVelocityFromWorldPoint(point) - ba->GetLinearVelocityFromWorldPoint(point));
    contacts_.push_back(k);
}

bool PhysicsWorld::live(const Contact& k) const {
    const auto ok = [](const Collider* c, unsigned epoch) {
        return c != nullptr && !c->removed() && c->enabled() && c->n_.fixture != nullptr && c->n_.epoch == epoch &&
               !c->object().destroyed() && c->object().showing();
    };
    return ok(k.a, k.epochA) && ok(k.b, k.epochB);
}

void PhysicsWorld::deliverTrigger(Collider& sensor, Collider& other, const Contact& k) {
    SceneObject& o = sensor.object();
    // Components attached by these hooks do not get this contact.
    const size_t n = o.components().size();
    for (size_t i = 0; i < n; ++i) {
        if (!live(k)) return;
        Component& comp = *o.components()[i];
        if (comp.removed() || !comp.created()) continue;
        comp.onTriggerContact(other);
    }
}

void PhysicsWorld::deliverCollision(Collider& own, Collider& other, const Contact& k, bool ownIsA) {
    Collision hit;
    hit.collider = &other;
    hit.own = &own;
    hit.point = k.point;
    hit.normal = ownIsA ? k.normal * -1.0f : k.normal;
    hit.relativeVelocity = ownIsA ? k.relativeVelocity : k.relativeVelocity * -1.0f;
    SceneObject& o = own.object();
    const size_t n = o.components().size();
    for (size_t i = 0; i < n; ++i) {
        if (!live(k)) return;
        Component& comp = *o.components()[i];
        if (comp.removed() || !comp.created()) continue;
        comp.onCollisionContact(hit);
    }
}

// A contact involving a trigger goes to the trigger's object (both objects
// when both are triggers); a solid contact goes first to the object of
// Box2D's fixture A, then to that of fixture B. Before every single call the
// contact is checked again, so a hook that removes, disables, hides or
// destroys either collider ends the contact's delivery there.
void PhysicsWorld::deliver() {
    delivering_.swap(contacts_);
    for (size_t i = 0; i < delivering_.size(); ++i) {
        const Contact& k = delivering_[i];
        if (!live(k)) continue;
        if (k.sensorA || k.sensorB) {
            if (k.sensorA) deliverTrigger(*k.a, *k.b, k);
            if (k.sensorB && live(k)) deliverTrigger(*k.b, *k.a, k);
        } else {
            deliverCollision(*k.a, *k.b, k, true);
            if (live(k)) deliverCollision(*k.b, *k.a, k, false);
        }
    }
    delivering_.clear();
}

}  // namespace rl
