#include "platform/core/scene.hpp"

#include <algorithm>
#include <functional>

#include "platform/core/engine.hpp"
#include "platform/core/ref_table.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"

namespace rl {

std::unique_ptr<SceneObject> Scene::copyObjects(const SceneObject& src, CopyPlan& plan) {
    auto o = std::make_unique<SceneObject>(src.name(), src.tag());
    o->setActive(src.activeSelf());
    o->setPoseQuietly(src.localPosition(), src.localRotation());
    o->setLocalScale(src.localScale());
    plan.objects.emplace_back(&src, o.get());
    for (auto& c : src.components())
        if (!c->removed()) plan.components.emplace_back(c.get(), o.get());
    for (auto& ch : src.children()) o->adopt(copyObjects(*ch, plan));
    return o;
}

void Scene::copyComponents(const CopyPlan& plan) {
    RefTable& refs = engine_.refs();
    // Every copied target has its copy's slot before the first clone, so that
    // a reference to a part cloned later is turned too.
    RefTable::Copying copying(refs);
    for (const auto& [from, to] : plan.objects) refs.map(*from, *to);
    for (const auto& [from, to] : plan.components) refs.reserve(*from);
    for (const auto& [from, to] : plan.components) {
        std::unique_ptr<Component> copy = from->clone();
        refs.fill(*from, *copy);
        copy->object_ = to;
        to->components_.push_back(std::move(copy));
    }
}

void Scene::setLive(SceneObject& o) {
    o.live_ = true;
    for (auto& ch : o.children_) setLive(*ch);
}

Scene::Scene(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), physics_(std::make_unique<PhysicsWorld>(*this)) {}

Scene::~Scene() {
    // Objects go first (their bodies leave the world), then the world itself.
    roots_.clear();
    templates_.clear();
    physics_.reset();
}

SceneObject& Scene::addRoot(std::string name, std::string tag) {
    auto o = std::make_unique<SceneObject>(std::move(name), std::move(tag));
    SceneObject& ref = *o;
    ref.scene_ = this;
    ref.live_ = true;
    roots_.push_back(std::move(o));
    structureChanged();
    layoutInputChanged();
    if (started_ && ref.showing()) showingChanged(ref, true);
    return ref;
}

SceneObject& Scene::addTemplate(std::string name, std::string tag) {
    auto o = std::make_unique<SceneObject>(std::move(name), std::move(tag));
    o->scene_ = this;
    templates_.push_back(std::move(o));
    return *templates_.back();
}

SceneObject& Scene::instantiate(const SceneObject& source, SceneObject* parent) {
    CopyPlan plan;
    std::unique_ptr<SceneObject> copy = copyObjects(source, plan);
    copyComponents(plan);
    SceneObject& ref = *copy;
    if (parent != nullptr) {
        return parent->adopt(std::move(copy));
    }
    ref.setSceneRecursive(this);
    setLive(ref);
    roots_.push_back(std::move(copy));
    structureChanged();
    layoutInputChanged();
    if (started_ && ref.showing()) showingChanged(ref, true);
    return ref;
}

SceneObject* Scene::find(std::string_view name) const {
    for (auto& r : roots_) {
        if (r->destroyed()) continue;
        if (r->name() == name) return r.get();
        if (SceneObject* f = r->find(name)) return f;
    }
    return nullptr;
}

namespace {
SceneObject* findTagged(SceneObject& o, std::string_view tag) {
    if (!o.activeSelf() || o.destroyed()) return nullptr;
    if (o.tag() == tag) return &o;
    for (auto& ch : o.children())
        if (SceneObject* f = findTagged(*ch, tag)) return f;
    return nullptr;
}
}  // namespace

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& r : roots_)
        if (SceneObject* f = findTagged(*r, tag)) return f;
    return nullptr;
}

namespace {
// The first camera at or below `o`, in hierarchy order, whose object shows.
Camera* showingCamera(const SceneObject& o) {
    // Nothing below a hidden or destroyed object shows.
    if (!o.activeSelf() || o.destroyed()) return nullptr;
    if (Camera* c = o.get<Camera>(); c != nullptr && o.showing()) return c;
    for (auto& ch : o.children())
        if (Camera* c = showingCamera(*ch)) return c;
    return nullptr;
}
}  // namespace

Camera* Scene::camera() const {
    for (auto& r : roots_)
        if (Camera* c = showingCamera(*r)) return c;
    return nullptr;
}

// --- lifecycle

void Scene::activate(Component& c) {
    if (c.removed_) return;
    if (!c.created_) {
        c.created_ = true;
        // Turned down by the engine's filter, its frames never run.
        if (c.frameHook_ && engine_.frameFilter() && !engine_.frameFilter()(c)) c.frameHook_ = false;
        pendingBegin_.push_back(&c);  // before onCreate, so begin follows creation order
        c.onCreate();
    }
    // onCreate may have hidden the object again.
    if (!c.removed_ && c.object().showing()) c.onActivated();
}

void Scene::createWalk(SceneObject& o) {
    if (!o.showing()) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.created_ && o.showing()) activate(c);
    }
    for (size_t i = 0; i < o.children_.size(); ++i) createWalk(*o.children_[i]);
}

void Scene::start() {
    started_ = true;
    frameListStale_ = true;
    for (size_t i = 0; i < roots_.size(); ++i) createWalk(*roots_[i]);
    structureChanged();
    layoutInputChanged();
}

void Scene::addedAt(const SceneObject& o) {
    const SceneObject* root = &o;
    while (root->parent() != nullptr) root = root->parent();
    if (root->get<Canvas>() != nullptr) layoutInputChanged();
}

void Scene::showingChanged(SceneObject& top, bool nowShowing) {
    structureChanged();
    if (!started_ || leaving_) {
        frameListStale_ = true;
        frameHookLost();
        return;
    }
    // The objects whose showing flipped: the top and its active descendants.
    std::vector<SceneObject*> flipped;
    std::vector<SceneObject*> stack{&top};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        flipped.push_back(o);
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            if ((*it)->activeSelf_) stack.push_back(it->get());
    }
    // Only what has a frame hook changes the frame list: the scenery's
    // shapes, the ground's pieces and most of the screens have none.
    bool hooked = false;
    for (const SceneObject* o : flipped)
        for (const auto& c : o->components_) hooked = hooked || (c->frameHook_ && !c->removed_);
    if (hooked) {
        frameListStale_ = true;
        if (!nowShowing) frameHookLost();
    }
    for (SceneObject* o : flipped) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // A hook may have flipped the object back already.
            if (o->showing() != nowShowing || c.removed_) continue;
            if (nowShowing)
                activate(c);
            else if (c.created_)
                c.onDeactivated();
        }
    }
}

void Scene::componentAttached(Component& c) {
    structureChanged();
    if (c.frameHook_ && c.object().showing()) frameListStale_ = true;
    addedAt(c.object());
    if (started_ && !leaving_ && c.object().showing()) activate(c);
}

void Scene::beginPhase() {
    // What waits here after a phase is hidden; while nothing was shown,
    // hidden, added or removed since then, it all still is; a scene may keep
    // many such components waiting for as long as it runs.
    if (pendingBegin_.empty() || beginVersion_ == version_) return;
    const uint64_t before = version_;
    std::vector<Component*>& later = beginLater_;
    later.clear();
    // Components created by an onBegin begin in this same phase.
    for (size_t i = 0; i < pendingBegin_.size(); ++i) {
        Component* c = pendingBegin_[i];
        if (c->removed_ || c->object().destroyed() || c->begun_) continue;
        if (!c->object().showing()) {
            later.push_back(c);
            continue;
        }
        c->begun_ = true;
        c->onBegin();
    }
    pendingBegin_.swap(later);  // `later` keeps its room for the next phase
    // An onBegin that showed or hid something may have shown one put aside
    // before it: the next phase looks again.
    beginVersion_ = before;
}

void Scene::collectShowing(SceneObject& o, std::vector<Component*>& out, bool frameHooksOnly) {
    if (!o.activeSelf_ || o.destroyed_) return;
    for (auto& c : o.components_)
        if (!c->removed_ && (!frameHooksOnly || c->hasFrameHook())) out.push_back(c.get());
    for (auto& ch : o.children_) collectShowing(*ch, out, frameHooksOnly);
}

void Scene::framePhase() {
    if (frameListStale_) {
        frameList_.clear();
        for (auto& r : roots_) collectShowing(*r, frameList_, true);
        frameListStale_ = false;
        frameHooksLostAtExact_ = frameHooksLost_;
    }
    // Objects created during this phase join in the next frame.
    const size_t n = frameList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = frameList_[i];
        // While nothing on the list was hidden, destroyed or removed since it
        // was last exact, everything on it is still showing.
        const bool exact = frameHooksLost_ == frameHooksLostAtExact_;
        if (c->begun_ && (exact || (!c->removed_ && c->object().showing()))) c->onFrame();
    }
}

void Scene::schedule(Component& c, const Method& method, float seconds) {
    const int64_t due = engine_.time().gameMicros() + GameTime::toMicros(seconds);
    calls_.push_back(PendingCall{due, nextSeq_++, &c, &method});
    ++c.pendingCalls_;
    std::push_heap(calls_.begin(), calls_.end(), std::greater<>{});
}

std::vector<std::pair<const Component*, const Method*>> Scene::pending() const {
    std::vector<std::pair<const Component*, const Method*>> out;
    std::vector<PendingCall> inOrder = calls_;
    std::sort(inOrder.begin(), inOrder.end(), [](const PendingCall& a, const PendingCall& b) { return b > a; });
    for (const PendingCall& p : inOrder) out.emplace_back(p.target, p.method);
    return out;
}

void Scene::delayedPhase() {
    const int64_t now = engine_.time().gameMicros();
    std::vector<PendingCall> due;
    while (!calls_.empty() && calls_.front().due <= now) {
        std::pop_heap(calls_.begin(), calls_.end(), std::greater<>{});
        due.push_back(calls_.back());
        calls_.pop_back();
        --due.back().target->pendingCalls_;
    }
    // Calls scheduled by these come due in a later frame at the earliest.
    for (PendingCall& p : due) {
        Component* c = p.target;
        if (c->removed_ || c->object().destroyed()) continue;
        (*p.method)(*c);
    }
}

void Scene::purgeCallsFor(std::vector<Component*>& gone) {
    if (gone.empty()) return;
    // Looked up in order: a set of its own would cost an allocation for
    // every component that goes.
    std::sort(gone.begin(), gone.end(), std::less<>{});
    auto isGone = [&gone](const Component* c) {
        return std::binary_search(gone.begin(), gone.end(), c, std::less<>{});
    };
    // Most that go (a segment's props and pickups) have no call waiting.
    const bool anyCalled =
        std::any_of(gone.begin(), gone.end(), [](const Component* c) { return c->pendingCalls_ > 0; });
    if (anyCalled && std::erase_if(calls_, [&isGone](const PendingCall& p) { return isGone(p.target); }) > 0)
        std::make_heap(calls_.begin(), calls_.end(), std::greater<>{});
    // Only one that never began can be waiting to begin.
    if (std::any_of(gone.begin(), gone.end(), [](const Component* c) { return !c->begun_; }))
        std::erase_if(pendingBegin_, isGone);
}

// The components that go: all of a destroyed subtree's, and those removed.
// Only the flagged paths hold any (SceneObject::sweepBelow_).
void Scene::collectGone(const SceneObject& o, std::vector<Component*>& out) {
    if (!o.destroyed_ && !o.sweepBelow_) return;
    for (auto& c : o.components_)
        if (o.destroyed_ || c->removed_) out.push_back(c.get());
    for (auto& ch : o.children_) collectGone(*ch, out);
}

void Scene::sweepObject(SceneObject& o) {
    if (!o.sweepBelow_) return;
    o.sweepBelow_ = false;
    std::erase_if(o.components_, [](const std::unique_ptr<Component>& c) { return c->removed_; });
    std::erase_if(o.children_, [](const std::unique_ptr<SceneObject>& ch) { return ch->destroyed_; });
    for (auto& ch : o.children_) sweepObject(*ch);
}

void Scene::sweep() {
    if (!dirty_) return;
    dirty_ = false;
    std::vector<Component*> gone;
    for (auto& r : roots_) collectGone(*r, gone);
    purgeCallsFor(gone);
    // What goes leaves the frame list, which keeps the order of the rest:
    // the list a walk of the tree would make now (or, when something joined,
    // one made again before the next frame phase).
    if (!gone.empty()) {
        std::erase_if(frameList_, [](const Component* c) { return c->removed_ || c->object_->destroyed_; });
        frameHooksLostAtExact_ = frameHooksLost_;
    }
    std::erase_if(roots_, [](const std::unique_ptr<SceneObject>& r) { return r->destroyed_; });
    for (auto& r : roots_) sweepObject(*r);
    structureChanged();
}

void Scene::leave() {
    std::vector<Component*> showing;
    for (auto& r : roots_) collectShowing(*r, showing);
    leaving_ = true;
    for (Component* c : showing)
        if (c->created_ && !c->removed_) c->onDeactivated();
}

}  // namespace rl
