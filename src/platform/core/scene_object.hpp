#pragma once
// A node of the scene: name, tag, own active flag, a transform relative to its
// parent, ordered children and attached components. An object is showing when
// it and all its parents are active. Position is in world units (metres) for
// world objects and in canvas pixels (y down) below a Canvas.

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace rl {

class Scene;

// Told when game code moves an object, so that a physics body can follow.
class TransformListener {
public:
    virtual ~TransformListener() = default;
    virtual void onTransformSet() = 0;
};

// A 2D affine transform: p' = (a b; c d) p + (tx, ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine then(const Affine& inner) const;  // this ∘ inner
    Affine inverse() const;
};

class SceneObject : public RefTarget {
public:
    explicit SceneObject(std::string name = "", std::string tag = "");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // --- activation
    bool activeSelf() const { return activeSelf_; }
    // Active itself and under active parents, and part of a live scene.
    bool showing() const;
    // Fires onCreate/onActivated/onDeactivated below this object as needed.
    void setActive(bool active);
    void show() { setActive(true); }
    void hide() { setActive(false); }

    // --- transform (world values unless named local)
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    Vec3 position() const;
    void setPosition(Vec3 p);
    // position().z alone, without working out where the object is.
    float depth() const { return parent_ ? worldZ() : localPos_.z; }
    // z angle in degrees, counter-clockwise positive, in [0, 360).
    float localRotation() const { return localRot_; }
    void setLocalRotation(float degrees);
    float rotation() const;
    void setRotation(float degrees);
    void rotateZ(float degrees);  // turns about z relative to the parent
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s);
    Affine worldTransform() const;
    // Writes a pose without telling the transform listener (used by physics).
    void setPoseQuietly(Vec3 position, float rotationDegrees);
    // What a child's world pose is written against: the parent's world
    // transform turned back, its rotation and its depth. Physics writes a
    // car's two wheels against one of these, made once.
    struct PoseBelow {
        Affine toLocal;
        float rotation;
        float z;
    };
    PoseBelow poseBelow() const { return {worldTransform().inverse(), rotation(), worldZ()}; }
    // setPoseQuietly, for a child of the object `parent` came from.
    void setPoseQuietly(Vec3 position, float rotationDegrees, const PoseBelow& parent);
    void setTransformListener(TransformListener* l) { listener_ = l; }
    // For the UI layout (ui_layout.hpp), which is done again only when what
    // it reads changed: it marks the objects whose transforms it reads (an
    // anchored object's position only: it writes that position, and its own
    // turn and scale move nothing it places), and a marked object whose
    // marked part is set asks for a new layout.
    enum class LayoutRead : unsigned char { None, Position, Transform };
    void setReadByLayout(LayoutRead read) { readByLayout_ = read; }
    // Asks for a new layout for a change it cannot see for itself (an
    // anchor's fields set again on an object that already had one).
    void layoutChanged();

    // --- hierarchy
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // Adds a new child at the end and returns it. Use while building a scene or
    // a template; in a live scene prefer Scene::instantiate.
    SceneObject& addChild(std::string name, std::string tag = "");
    SceneObject& adopt(std::unique_ptr<SceneObject> child);
    // The first descendant (depth first, not this object) with this name.
    SceneObject* find(std::string_view name) const;
    // A child path such as "Panel/Title".
    SceneObject* findPath(std::string_view path) const;
    std::string path() const;  // names from the root joined by "/"

    // --- components
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (!c->removed())
                if (auto* t = as<T>(c.get())) return t;
        return nullptr;
    }
    // On this object or its first descendant that has one (depth first).
    template <class T>
    T* getInChildren() const {
        if (T* t = get<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->getInChildren<T>()) return t;
        return nullptr;
    }
    // On this object or its nearest ancestor that has one.
    template <class T>
    T* getInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_)
            if (T* t = o->get<T>()) return t;
        return nullptr;
    }
    // Every component of the kind at or below this object, in hierarchy order.
    template <class T>
    std::vector<T*> getAllInChildren() const {
        std::vector<T*> out;
        collect<T>(out);
        return out;
    }
    // Removes a component: it gets no further hook or contact. Freed at frame end.
    void removeComponent(Component& c);

    // --- life
    // Destroys this object and its subtree at the end of the frame. From this
    // call on the subtree gets no hook, contact or delayed call.
    void destroy();
    bool destroyed() const { return destroyed_; }
    Scene* scene() const { return scene_; }
    // The table that Refs to this object use; null while it is in no scene.
    RefTable* refTable() const;

private:
    friend class Scene;

    void attach(std::unique_ptr<Component> c);
    void notifyMoved(bool positionOnly);
    float worldZ() const;
    void setSceneRecursive(Scene* s);
    // Marks the subtree destroyed; true when a component in it had a frame hook.
    bool markDestroyed();
    // Flags this object and its parents as holding something for the sweep.
    void markForSweep();
    template <class T>
    static T* as(Component* c) {
        if constexpr (kAnswersKind<T>)
            return c->isKind(&kKindKey<T>) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    void collect(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->removed())
                if (auto* t = as<T>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->collect<T>(out);
    }

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    Vec3 localPos_;
    float localRot_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on every object of a live scene
    bool live_ = false;       // part of the scene's tree (templates are not)
    LayoutRead readByLayout_ = LayoutRead::None;
    // This object, or one below it, is destroyed or has a removed component
    // waiting for the sweep, which goes down only where this is set.
    bool sweepBelow_ = false;
    TransformListener* listener_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace rl
