#pragma once
// The base of every behaviour attached to a scene object. The engine calls the
// lifecycle hooks in this order: onCreate (once, when the object is first
// showing), onActivated (each time it starts showing), onBegin (once, before the
// component's first frame), onFrame (every frame, also at time scale 0),
// onDeactivated (each time it stops showing, and when the scene is left).
// Contacts arrive after the physics step that found them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/ref_table.hpp"

namespace rl {

class SceneObject;
class Scene;
class Engine;
class Collider;
struct Collision;

class Component : public RefTarget {
public:
    Component() = default;
    virtual ~Component() = default;
    // A copy takes the fields only; the engine's bookkeeping starts afresh.
    Component(const Component& other) : RefTarget(other) {}
    Component& operator=(const Component&) = delete;

    virtual void onCreate() {}
    virtual void onActivated() {}
    virtual void onBegin() {}
    virtual void onFrame() {}
    virtual void onDeactivated() {}
    virtual void onTriggerContact(Collider& /*other*/) {}
    virtual void onCollisionContact(const Collision& /*collision*/) {}

    // Engine-side, not a game hook: the component was removed or its object
    // destroyed. Platform components (bodies, colliders) leave the world here so
    // that nothing of them acts until they are freed at the end of the frame.
    virtual void onRemoved() {}

    // A deep copy for instantiation from a template; see ComponentOf. Ref
    // fields follow the copy by themselves (ref.hpp).
    virtual std::unique_ptr<Component> clone() const = 0;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    // The table that Refs to this component use; null while it is on no
    // object of a scene.
    RefTable* refTable() const;

    // Calls the method registered under this name after `seconds` of game time.
    // Not due while the time scale is 0; never withdrawn; dropped with the scene.
    void callLater(std::string_view method, float seconds);
    // Runs the method registered under this name now. False if there is none.
    bool invoke(std::string_view method);
    bool hasMethod(std::string_view method) const;

    bool created() const { return created_; }
    // False when the component's type never overrides onFrame: the engine
    // then leaves it out of the per-frame walk.
    bool hasFrameHook() const { return frameHook_; }
    bool begun() const { return begun_; }
    bool removed() const { return removed_; }

protected:
    // Registers the methods reachable by name (delayed calls, button handlers).
    // The engine calls it once for every component it attaches, copies included.
    virtual void bindMethods() {}
    void bind(std::string name, std::function<void()> method);

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    std::vector<std::pair<std::string, std::function<void()>>> methods_;
    bool created_ = false;
    bool begun_ = false;
    bool removed_ = false;

protected:
    bool frameHook_ = true;
};

// Implements clone() for a component type by its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    // &Derived::onFrame names Component's own when no class in between
    // overrides it.
    ComponentOf() {
        this->frameHook_ = !std::is_same_v<decltype(&Derived::onFrame), void (Component::*)()>;
    }
    ComponentOf(const ComponentOf& other) : Base(other) {
        this->frameHook_ = !std::is_same_v<decltype(&Derived::onFrame), void (Component::*)()>;
    }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// A named method on a component: what a button calls when pressed.
struct Handler {
    Ref<Component> target;
    std::string method;

    explicit operator bool() const { return target != nullptr && !method.empty(); }
    void operator()() const;
};

}  // namespace rl
