#include "platform/physics/collider.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_world.hpp"

namespace rl {

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }

// The larger of the two axis scales of a placement.
float radiusScale(const Affine& t) { return std::max(std::hypot(t.a, t.c), std::hypot(t.b, t.d)); }

bool mirrors(const Affine& t) { return t.a * t.d - t.b * t.c < 0.0f; }

// Twice the largest triangle area among the points: 0 when they are collinear.
float spread(const std::vector<b2Vec2>& p) {
    float best = 0.0f;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j)
            for (size_t k = j + 1; k < p.size(); ++k)
                best = std::max(best, std::fabs(b2Cross(p[j] - p[i], p[k] - p[i])));
    return best;
}

// Box2D merges polygon points closer than half a linear slop; so do we, so that
// what is left can be tested before Box2D sees it.
std::vector<b2Vec2> weld(const std::vector<b2Vec2>& in) {
    std::vector<b2Vec2> out;
    const float tol = 0.5f * b2_linearSlop;
    for (const b2Vec2& v : in) {
        bool near = false;
        for (const b2Vec2& u : out)
            if (b2DistanceSquared(u, v) < tol * tol) near = true;
        if (!near) out.push_back(v);
    }
    return out;
}

// The polygon through the points, or null with the reason in `why`.
b2Fixture* polygonFixture(b2Body& body, const std::vector<b2Vec2>& raw, b2FixtureDef& def, std::string* why) {
    const std::vector<b2Vec2> pts = weld(raw);
    if (pts.size() > static_cast<size_t>(b2_maxPolygonVertices)) {
        *why = "a polygon has at most 8 points";
        return nullptr;
    }
    // Box2D's hull needs three points that span an area well above its slop.
    if (pts.size() < 3 || spread(pts) < b2_linearSlop * b2_linearSlop) {
        *why = "polygon needs 3 points that are not on one line";
        return nullptr;
    }
    b2PolygonShape shape;
    shape.Set(pts.data(), static_cast<int32>(pts.size()));
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace

Collider::~Collider() { leaveWorld(); }

void Collider::complain(std::string_view what) const {
    engine().log().line("collider on " + object().path() + ": " + std::string(what));
}

bool Collider::wantsFixture() const {
    return n_.registered && !n_.broken && enabled_ && !removed() && !object().destroyed() && object().showing();
}

void Collider::onActivated() {
    if (removed()) return;
    if (!n_.registered) {
        scene().physics().add(*this);
        return;
    }
    n_.world->markDirty();
}

void Collider::onDeactivated() {
    if (n_.registered) n_.world->detach(*this);
}

void Collider::onRemoved() { leaveWorld(); }

void Collider::leaveWorld() {
    if (n_.registered) n_.world->remove(*this);
}

void Collider::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!n_.registered) return;
    if (on)
        n_.world->markDirty();
    else
        n_.world->detach(*this);
}

void Collider::rebuild() {
    if (!n_.registered) return;
    n_.rebuild = true;
    n_.world->markDirty();
}

// --- shapes

std::optional<Touch> Collider::touching(std::string_view tag) const {
    b2Fixture* mine = n_.fixture;
    if (mine == nullptr || mine->IsSensor()) return std::nullopt;
    for (b2ContactEdge* e = mine->GetBody()->GetContactList(); e != nullptr; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const bool mineIsA = c->GetFixtureA() == mine;
        if (!mineIsA && c->GetFixtureB() != mine) continue;
        b2Fixture* theirs = mineIsA ? c->GetFixtureB() : c->GetFixtureA();
        auto* other = reinterpret_cast<Collider*>(theirs->GetUserData().pointer);
        if (other == nullptr || theirs->IsSensor() || other->removed() || other->tag() != tag) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const int n = c->GetManifold()->pointCount;
        b2Vec2 point = n > 0 ? wm.points[0] : mine->GetBody()->GetPosition();
        if (n > 1) point = 0.5f * (wm.points[0] + wm.points[1]);
        // Box2D's normal points from A to B; ours from the other one to this.
        const b2Vec2 normal = mineIsA ? -wm.normal : wm.normal;
        return Touch{other, {point.x, point.y}, {normal.x, normal.y}};
    }
    return std::nullopt;
}

b2Fixture* CircleCollider::makeFixture(b2Body& body, const Affine& place, b2FixtureDef& def) {
    const float r = radius * radiusScale(place);
    if (!(r > 0.0f)) {
        complain("circle radius must be positive");
        return nullptr;
    }
    b2CircleShape shape;
    shape.m_p = toB2(place.apply(offset));
    shape.m_radius = r;
    def.shape = &shape;
    return body.CreateFixture(&def);
}

b2Fixture* BoxCollider::makeFixture(b2Body& body, const Affine& place, b2FixtureDef& def) {
    const float r = degToRad(angle);
    const float cs = std::cos(r), sn = std::sin(r);
    const float hx = 0.5f * size.x, hy = 0.5f * size.y;
    std::vector<b2Vec2> pts;
    for (const Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
        const Vec2 local{offset.x + cs * corner.x - sn * corner.y, offset.y + sn * corner.x + cs * corner.y};
        pts.push_back(toB2(place.apply(local)));
    }
    std::string why;
    b2Fixture* f = polygonFixture(body, pts, def, &why);
    if (!f) complain("box size must be positive in both directions");
    return f;
}

b2Fixture* PolygonCollider::makeFixture(b2Body& body, const Affine& place, b2FixtureDef& def) {
    if (points.size() > static_cast<size_t>(kMaxPoints)) {
        complain("a polygon has at most 8 points");
        return nullptr;
    }
    std::vector<b2Vec2> pts;
    for (const Vec2 p : points) pts.push_back(toB2(place.apply(p)));
    std::string why;
    b2Fixture* f = polygonFixture(body, pts, def, &why);
    if (!f) complain(why);
    return f;
}

b2Fixture* ChainCollider::makeFixture(b2Body& body, const Affine& place, b2FixtureDef& def) {
    std::vector<b2Vec2> pts;
    for (const Vec2 p : points) {
        const b2Vec2 v = toB2(place.apply(p));
        if (!pts.empty() && b2DistanceSquared(pts.back(), v) <= b2_linearSlop * b2_linearSlop) continue;
        pts.push_back(v);
    }
    if (loop)
        while (pts.size() > 1 && b2DistanceSquared(pts.back(), pts.front()) <= b2_linearSlop * b2_linearSlop)
            pts.pop_back();
    if (pts.size() < (loop ? 3u : 2u)) {
        complain(loop ? "a loop chain needs 3 distinct points" : "a chain needs 2 distinct points");
        return nullptr;
    }
    // Box2D collides with things to the right of the direction its points run.
    // Our open chains keep things on the left (above, for points listed left
    // to right), loops outside when counter-clockwise as Box2D does; a
    // mirroring placement swaps the sides once more.
    bool reverse = !loop;
    if (mirrors(place)) reverse = !reverse;
    // A given ghost that sits on its end point would make a zero-length edge.
    const auto ghost = [&](const std::optional<Vec2>& given, b2Vec2 end, b2Vec2 inner) {
        if (given) {
            const b2Vec2 g = toB2(place.apply(*given));
            if (b2DistanceSquared(g, end) > b2_linearSlop * b2_linearSlop) return g;
        }
        return end + (end - inner);
    };
    b2Vec2 before = ghost(ghostBefore, pts[0], pts[1]);
    b2Vec2 after = ghost(ghostAfter, pts.back(), pts[pts.size() - 2]);
    if (reverse) {
        std::reverse(pts.begin(), pts.end());
        std::swap(before, after);
    }
    b2ChainShape shape;
    if (loop)
        shape.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
    else
        shape.CreateChain(pts.data(), static_cast<int32>(pts.size()), before, after);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace rl
