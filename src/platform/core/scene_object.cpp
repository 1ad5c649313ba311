/*
 * Keeps the tree of objects: poses relative to the parent, children, components, and whether an
 * object shows. World poses are not stored but worked out through the parent chain when asked for.
 * Changes are passed to the owning Scene, which moves its counters, marks its frame list stale or
 * runs hooks. Removal takes two steps: destroy and removeComponent only mark, and the scene's
 * sweep frees later, so pointers held during a frame phase stay valid.
 */
#include "platform/core/scene_object.hpp"

#include <cassert>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace rl {

// Composes so that `in` acts first. With an unrotated scale of 2 and tx 10 here, and tx 3 in `in`,
// the result has tx 2 * 3 + 10 = 16.
Affine Affine::then(const Affine& in) const {
    return {a * in.a + b * in.c, a * in.b + b * in.d,        c * in.a + d * in.c,
            c * in.b + d * in.d, a * in.tx + b * in.ty + tx, c * in.tx + d * in.ty + ty};
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    // A zero scale on one axis is enough to make the determinant zero; a default Affine then
    // avoids the division.
    if (det == 0.0f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

SceneObject::SceneObject(std::string name, std::string tag) : name_(std::move(name)), tag_(std::move(tag)) {}

SceneObject::~SceneObject() = default;

RefTable* SceneObject::refTable() const { return scene_ ? &scene_->engine().refs() : nullptr; }

// live_ and destroyed_ are read on this object alone because adopt and markDestroyed spread them
// down the subtree. activeSelf_ is not spread, so the whole chain is asked.
bool SceneObject::showing() const {
    if (!live_ || destroyed_) return false;
    for (const SceneObject* o = this; o != nullptr; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Compared before and after, since a switch below a hidden parent changes nothing visible and
    // must run no hooks.
    const bool was = showing();
    activeSelf_ = active;
    const bool now = showing();
    if (was != now && scene_ != nullptr) scene_->showingChanged(*this, now);
}

// --- transform

void SceneObject::setLocalPosition(Vec3 p) {
    localPos_ = p;
    notifyMoved(true);
}

Affine SceneObject::worldTransform() const {
    // Most objects are never turned; they need no trigonometry.
    float cs = 1.0f, sn = 0.0f;
    if (localRot_ != 0.0f) {
        const float r = degToRad(localRot_);
        cs = std::cos(r);
        sn = std::sin(r);
    }
    // Scale acts before rotation: at 90 degrees with scale (2, 1), the local point (1, 0) lands at
    // (0, 2).
    Affine local{cs * localScale_.x, -sn * localScale_.y, sn * localScale_.x,
                 cs * localScale_.y, localPos_.x,         localPos_.y};
    return parent_ ? parent_->worldTransform().then(local) : local;
}

// Depth adds up along the chain; it takes no part in the 2D transform.
float SceneObject::worldZ() const {
    float z = 0.0f;
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) z += o->localPos_.z;
    return z;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPos_;
    const Vec2 p = parent_->worldTransform().apply(localPos_.xy());
    return {p.x, p.y, worldZ()};
}

void SceneObject::setPosition(Vec3 p) {
    if (!parent_) {
        setLocalPosition(p);
        return;
    }
    // Depth is kept out of the 2D inverse and subtracted instead: z 7 under a parent at world z 5
    // is stored as 2.
    const Vec2 l = parent_->worldTransform().inverse().apply(p.xy());
    setLocalPosition({l.x, l.y, p.z - parent_->worldZ()});
}

void SceneObject::setLocalRotation(float degrees) {
    localRot_ = normalizeDegrees(degrees);
    notifyMoved(false);
}

float SceneObject::rotation() const { return normalizeDegrees(parent_ ? parent_->rotation() + localRot_ : localRot_); }

void SceneObject::setRotation(float degrees) { setLocalRotation(parent_ ? degrees - parent_->rotation() : degrees); }

void SceneObject::rotateZ(float degrees) { setLocalRotation(localRot_ + degrees); }

void SceneObject::setLocalScale(Vec2 s) {
    localScale_ = s;
    notifyMoved(false);
}

// Takes a world pose but skips notifyMoved, so neither the listener nor the layout stamp hears of
// it. Without a parent the values are stored as local ones, which Scene::copyObjects relies on: it
// poses a copy before adopting it.
void SceneObject::setPoseQuietly(Vec3 p, float rotationDegrees) {
    if (parent_) {
        setPoseQuietly(p, rotationDegrees, parent_->poseBelow());
    } else {
        localPos_ = p;
        localRot_ = normalizeDegrees(rotationDegrees);
    }
}

// `parent` must describe the current pose of parent_; one taken before an ancestor moved would
// misplace the object.
void SceneObject::setPoseQuietly(Vec3 p, float rotationDegrees, const PoseBelow& parent) {
    assert(parent_ != nullptr);
    const Vec2 l = parent.toLocal.apply(p.xy());
    localPos_ = {l.x, l.y, p.z - parent.z};
    localRot_ = normalizeDegrees(rotationDegrees - parent.rotation);
}

void SceneObject::notifyMoved(bool positionOnly) {
    if (listener_) listener_->onTransformSet();
    // An object read for its position alone leaves the layout stamp still when it is turned or
    // scaled.
    if (readByLayout_ == LayoutRead::Transform || (positionOnly && readByLayout_ == LayoutRead::Position))
        layoutChanged();
}

void SceneObject::layoutChanged() {
    if (scene_) scene_->layoutInputChanged();
}

// --- hierarchy

SceneObject& SceneObject::addChild(std::string name, std::string tag) {
    return adopt(std::make_unique<SceneObject>(std::move(name), std::move(tag)));
}

SceneObject& SceneObject::adopt(std::unique_ptr<SceneObject> child) {
    SceneObject& c = *child;
    c.parent_ = this;
    c.setSceneRecursive(scene_);
    c.live_ = false;
    children_.push_back(std::move(child));
    if (live_) {
        // Joining a live tree: the new subtree is created like an instantiation.
        std::vector<SceneObject*> stack{&c};
        // The whole subtree turns live before showingChanged, because the hooks run from there
        // depend on showing(), which is false for an object not yet live.
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            o->live_ = true;
            for (auto& ch : o->children_) stack.push_back(ch.get());
        }
        if (scene_) {
            scene_->structureChanged();
            scene_->addedAt(*this);
            if (c.showing()) scene_->showingChanged(c, true);
        }
    }
    return c;
}

SceneObject* SceneObject::find(std::string_view name) const {
    for (auto& ch : children_) {
        if (ch->name_ == name) return ch.get();
        if (SceneObject* f = ch->find(name)) return f;
    }
    return nullptr;
}

// An empty path gives this object itself. The first child of a matching name is taken without
// backtracking: with two children "a", "a/b" is sought under the first alone.
SceneObject* SceneObject::findPath(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == head) {
                next = ch.get();
                break;
            }
        cur = next;
        // The last segment needs its own case: npos + 1 wraps to 0, so substr would return that
        // segment again and seek it one level deeper.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

void SceneObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->setSceneRecursive(s);
}

// --- components

void SceneObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    components_.push_back(std::move(c));
    if (live_ && scene_) scene_->componentAttached(ref);
}

void SceneObject::removeComponent(Component& c) {
    if (c.removed_ || c.object_ != this) return;
    // Set before onRemoved, so a hook that removes the same component again returns at once.
    c.removed_ = true;
    c.releaseRefs();
    c.onRemoved();
    if (scene_) {
        markForSweep();
        scene_->structureChanged();
        scene_->objectDestroyed();
        if (c.frameHook_) scene_->frameHookLost();
    }
}

// --- life

void SceneObject::destroy() {
    if (destroyed_) return;
    const bool hooked = markDestroyed();
    if (scene_) {
        markForSweep();
        scene_->structureChanged();
        scene_->objectDestroyed();
        if (hooked) scene_->frameHookLost();
    }
}

void SceneObject::markForSweep() {
    // The sweep descends only through flagged objects, so the flag must reach the root or the
    // marked part would never be freed.
    for (SceneObject* o = this; o != nullptr; o = o->parent_) o->sweepBelow_ = true;
}

bool SceneObject::markDestroyed() {
    destroyed_ = true;
    // Refs to the object and its components read empty before any hook runs.
    releaseRefs();
    for (auto& c : components_) c->releaseRefs();
    bool hooked = false;
    for (auto& c : components_)
        if (!c->removed_) {
            hooked = hooked || c->frameHook_;
            c->onRemoved();
        }
    // The call stands left of || so that it runs even when hooked is already true; the other way
    // round, later children would stay unmarked.
    for (auto& ch : children_) hooked = ch->markDestroyed() || hooked;
    return hooked;
}

}  // namespace rl
