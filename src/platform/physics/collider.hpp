#pragma once
// Colliders: the shapes of bodies and the trigger areas of the scene.
//
// A collider becomes a fixture of the nearest Body2D at or above its object
// (the object itself first), placed by the object's transform relative to
// that body's object (offsets, rotations and scales of the objects between
// count). A collider with no Body2D above it gets a static body of its own at
// its object's pose. Shape fields are in the object's local coordinates and
// are read when the fixture is made; after changing them on a live collider
// call rebuild().
//
// A solid collider reports onCollisionContact to every component of its
// object when it starts touching another solid collider; a trigger
// (isTrigger, a Box2D sensor) collides with nothing and reports
// onTriggerContact(other) to every component of its object when another
// collider starts to overlap it. Each pair of colliders reports once per
// beginning of contact: a trigger entered by a vehicle body and its two wheels
// in one step reports three times, a wheel rolling along one chain reports
// once. Contacts arrive after the step that found them; a collider that is
// removed, disabled, hidden or destroyed by an earlier hook of the same
// delivery gets none of those still queued.
//
// A disabled collider, or one on an object that is not showing, is not in the
// world at all. removeComponent and destroying the object take it out at once.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/scene_object.hpp"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace rl {

class PhysicsWorld;
class Body2D;
class Collider;

// A solid contact that is going on now.
struct Touch {
    Collider* other = nullptr;
    Vec2 point;   // where they touch, world metres
    Vec2 normal;  // unit, from the other collider towards this one
};

class Collider : public Component {
public:
    bool isTrigger = false;
    float friction = 0.4f;
    float restitution = 0.0f;  // 0: no bounce, 1: full bounce
    // Shares out the body's mass between its colliders (kg per m² of shape);
    // the body's mass itself is set on Body2D.
    float density = 1.0f;

    ~Collider() override;

    // Known by a kind key, as a ComponentOf type is (each shape is a
    // ComponentOf<Shape, Collider>): telling one among a subtree's components
    // needs no dynamic_cast.
    using Kind = Collider;
    bool isKind(const void* kind) const override { return kind == &kKindKey<Collider> || Component::isKind(kind); }

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // The collider's tag is its object's tag.
    const std::string& tag() const { return object().tag(); }
    // Makes the fixture again from the current fields before the next step.
    void rebuild();
    // A solid collider with this tag that this one touches now, as the last
    // physics step left them (a wheel on the ground, a body scraping it);
    // none while either is out of the world or a trigger. Cheap: it walks
    // only this body's own contacts.
    std::optional<Touch> touching(std::string_view tag) const;

    // The Body2D whose fixture this is; null while it is not in the world or
    // when it has a static body of its own.
    Body2D* attachedBody() const { return n_.fixture ? n_.host : nullptr; }
    bool inWorld() const { return n_.fixture != nullptr; }
    // The Box2D fixture, for tests and tools; null unless inWorld().
    b2Fixture* native() const { return n_.fixture; }

    void onActivated() override;
    void onDeactivated() override;
    void onRemoved() override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;

    // Adds this collider's shape to `body` with `def` (material, sensor flag and
    // user data filled in). `place` maps the object's local coordinates to the
    // body's. Returns null, after logging why, when the fields make no usable
    // shape (a scene set-up fault).
    virtual b2Fixture* makeFixture(b2Body& body, const Affine& place, b2FixtureDef& def) = 0;
    void complain(std::string_view what) const;

private:
    friend class PhysicsWorld;

    // Box2D state and bookkeeping; a copy starts without any.
    struct Native {
        PhysicsWorld* world = nullptr;
        b2Fixture* fixture = nullptr;
        b2Body* ownBody = nullptr;  // the static body of a collider with no Body2D above
        Body2D* host = nullptr;     // the Body2D it is a fixture of
        Affine placed;              // object-local to body-local when made
        unsigned epoch = 0;         // counts fixtures that left the world
        bool registered = false;
        bool rebuild = false;
        bool broken = false;  // the fields made no shape; retried on rebuild()
        Native() = default;
        Native(const Native&) {}
        Native& operator=(const Native&) = delete;
    };

    bool wantsFixture() const;
    void leaveWorld();  // takes the fixture (and an own body) out now

    Native n_;
    bool enabled_ = true;
};

// A circle: radius and centre offset in the object's local coordinates. Under
// a non-uniform scale the radius takes the larger of the two scales.
class CircleCollider final : public ComponentOf<CircleCollider, Collider> {
public:
    float radius = 0.5f;
    Vec2 offset;

protected:
    b2Fixture* makeFixture(b2Body& body, const Affine& place, b2FixtureDef& def) override;
};

// A rectangle of `size` (full width and height) centred on `offset`, turned by
// `angle` degrees counter-clockwise.
class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    Vec2 size{1.0f, 1.0f};
    Vec2 offset;
    float angle = 0.0f;

protected:
    b2Fixture* makeFixture(b2Body& body, const Affine& place, b2FixtureDef& def) override;
};

// A convex polygon of 3 to 8 points in any winding. A non-convex list makes
// its convex hull; fewer than 3 distinct, non-collinear points or more than 8
// make nothing (and a log line).
class PolygonCollider final : public ComponentOf<PolygonCollider, Collider> {
public:
    static constexpr int kMaxPoints = 8;
    std::vector<Vec2> points;

protected:
    b2Fixture* makeFixture(b2Body& body, const Affine& place, b2FixtureDef& def) override;
};

// A line of connected edges, for ground. Collides on one side only, smoothly
// across its inner vertices:
//   - open chain: list the points from left to right (x increasing) and things
//     collide from above; in general from the left of the direction the points
//     run in. An object falling onto it from the other side passes through.
//     The ghost vertices that smooth the two ends are the neighbouring points
//     extended in a straight line, unless ghostBefore / ghostAfter give the
//     point of the neighbouring ground just beyond each end (in the same
//     coordinates), which makes two chains meet without a bump.
//   - loop (loop = true): points counter-clockwise make a solid block that
//     things collide with from outside; clockwise, a hollow that holds things
//     inside.
// A mirroring scale keeps the solid side where it was drawn. Points closer than
// 5 mm to the one before are dropped; an open chain needs 2 points, a loop 3.
class ChainCollider final : public ComponentOf<ChainCollider, Collider> {
public:
    std::vector<Vec2> points;
    bool loop = false;
    std::optional<Vec2> ghostBefore;
    std::optional<Vec2> ghostAfter;

protected:
    b2Fixture* makeFixture(b2Body& body, const Affine& place, b2FixtureDef& def) override;
};

}  // namespace rl
