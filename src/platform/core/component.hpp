#pragma once
// The base of every behaviour attached to a scene object. The engine calls the
// lifecycle hooks in this order: onCreate (once, when the object is first
// showing), onActivated (each time it starts showing), onBegin (once, before the
// component's first frame), onFrame (every frame, also at time scale 0),
// onDeactivated (each time it stops showing, and when the scene is left).
// Contacts arrive after the physics step that found them.

#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/core/method.hpp"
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

    // Whether this component is a `kind` (a type's kindKey below, which
    // ComponentOf answers for its type and each ComponentOf it derives from):
    // SceneObject::get asks this rather than a dynamic_cast, which compares
    // type names as strings for every component it passes over.
    virtual bool isKind(const void* /*kind*/) const { return false; }

    // A deep copy for instantiation from a template; see ComponentOf. Ref
    // fields follow the copy by themselves (ref.hpp).
    virtual std::unique_ptr<Component> clone() const = 0;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    // The table that Refs to this component use; null while it is on no
    // object of a scene.
    RefTable* refTable() const;

    // Calls method M of this component after `seconds` of game time. Not due
    // while the time scale is 0; never withdrawn; dropped with the scene. M
    // must be in the type's kMethods (a compile error where the table is
    // known; otherwise an assert, and in release a log line and no call).
    template <auto M>
    void callLater(float seconds) {
        static_assert(registered<M>(), "callLater of a method that is not in its type's kMethods");
        if (const Method* m = findMethod(&MethodOf<M>::key, 0))
            schedule(*m, seconds);
        else
            unregistered("callLater", methodSpelling<M>());
    }

    // The methods of this component's type reached by name: its kMethods
    // (see method.hpp), empty for a type without one.
    virtual std::span<const Method> methods() const { return {}; }
    // The entry for a member function (and argument), or for a name; null
    // when the type does not list it.
    const Method* findMethod(const void* key, int arg) const;
    const Method* findMethod(std::string_view name) const;

    // True when M is in the kMethods of the class that declares it.
    template <auto M>
    static constexpr bool registered() {
        using Owner = typename MethodOf<M>::Owner;
        if constexpr (requires { Owner::kMethods; }) {
            for (const Method& m : Owner::kMethods)
                if (m.spelling == methodSpelling<M>()) return true;
        }
        return false;
    }
    // The loud failure for a method that is not listed: an assert, and in
    // release a log line (the call is dropped).
    void unregistered(std::string_view use, std::string_view method) const;

    bool created() const { return created_; }
    // False when the component's type never overrides onFrame, or when the
    // engine's frame filter turned it down as it was created
    // (Engine::setFrameFilter): the engine then leaves it out of the
    // per-frame walk.
    bool hasFrameHook() const { return frameHook_; }
    bool begun() const { return begun_; }
    bool removed() const { return removed_; }

protected:
    // An entry of a type's kMethods: member function M under `name` (with
    // `arg` for a method that takes an int).
    template <auto M>
    static constexpr Method bind(std::string_view name, int arg = 0) {
        return {name, &MethodOf<M>::call, &MethodOf<M>::key, arg, methodSpelling<M>()};
    }

private:
    friend class SceneObject;
    friend class Scene;

    void schedule(const Method& m, float seconds);

    SceneObject* object_ = nullptr;
    bool created_ = false;
    bool begun_ = false;
    bool removed_ = false;
    uint32_t pendingCalls_ = 0;  // calls of this on its scene's list, not yet run

protected:
    bool frameHook_ = true;
};

// Implements clone() for a component type by its copy constructor.
// The key of a component type for Component::isKind; one address per type in
// the whole program.
template <class T>
inline constexpr char kKindKey = 0;

// True for a type that answers isKind for itself: made with ComponentOf.
template <class T>
constexpr bool answersKind() {
    if constexpr (requires { typename T::Kind; })
        return std::is_same_v<typename T::Kind, T>;
    else
        return false;
}
template <class T>
constexpr bool kAnswersKind = answersKind<T>();

template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Kind = Derived;
    bool isKind(const void* kind) const override { return kind == &kKindKey<Derived> || Base::isKind(kind); }

    // &Derived::onFrame names Component's own when no class in between
    // overrides it.
    ComponentOf() { this->frameHook_ = !std::is_same_v<decltype(&Derived::onFrame), void (Component::*)()>; }
    ComponentOf(const ComponentOf& other) : Base(other) {
        this->frameHook_ = !std::is_same_v<decltype(&Derived::onFrame), void (Component::*)()>;
    }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::span<const Method> methods() const override {
        if constexpr (requires { Derived::kMethods; })
            return Derived::kMethods;
        else
            return {};
    }
};

// A method of a component that a button calls when pressed:
//   button.onPress = Handler::to<&MainMenuManager::OnStartPress>(menu);
struct Handler {
    Ref<Component> target;           // empty once the component is gone
    const Method* method = nullptr;  // an entry of the target's kMethods

    // M must be in the kMethods of the target's type (see Component::callLater
    // for what happens when it is not); `arg` picks the entry of a method
    // that takes an int.
    template <auto M, class C>
    static Handler to(C& target, int arg = 0) {
        static_assert(std::is_base_of_v<typename MethodOf<M>::Owner, C>, "the handler's target has no such method");
        static_assert(Component::registered<M>(), "a handler of a method that is not in its type's kMethods");
        Handler h;
        h.target = &target;
        h.method = target.findMethod(&MethodOf<M>::key, arg);
        // Without a method it calls nothing, and says which target it lacks.
        if (h.method == nullptr) target.unregistered("a button handler", methodSpelling<M>());
        return h;
    }

    // Set, and its target still there.
    explicit operator bool() const { return method != nullptr && target != nullptr; }
    // The name scripts and tests press it by; empty when unset.
    std::string_view name() const { return method ? method->name : std::string_view{}; }
    void operator()() const;
};

}  // namespace rl
