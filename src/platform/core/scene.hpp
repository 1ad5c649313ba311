#pragma once
// A loaded scene: its tree of objects, its templates, its pending delayed calls
// and its physics world. The engine drives it through the phases of a frame:
//   begin   — onBegin for components that have not had their first frame
//   frame   — onFrame for every showing component, in hierarchy order
//   delayed — delayed calls that came due, oldest first
//   sweep   — destroyed objects and removed components are freed
// Objects instantiated during a frame get onCreate/onActivated at once and
// join the next frame (those instantiated during the begin phase begin in it).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/scene_object.hpp"

namespace rl {

class Engine;
class PhysicsWorld;
class Camera;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Engine& engine() const { return engine_; }

    // --- building
    SceneObject& addRoot(std::string name, std::string tag = "");
    // A template lives outside the scene tree: it is never showing and gets no
    // hooks; Scene::instantiate makes live copies of it.
    SceneObject& addTemplate(std::string name, std::string tag = "");

    // --- objects
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // A deep copy of `source` (usually a template) placed under `parent`, or as
    // a root. Components come along with their fields; references that point
    // inside the copied subtree point to the copies.
    SceneObject& instantiate(const SceneObject& source, SceneObject* parent = nullptr);
    // The first object with this name in hierarchy order, showing or not.
    SceneObject* find(std::string_view name) const;
    // The first showing object with this tag in hierarchy order.
    SceneObject* findWithTag(std::string_view tag) const;
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& r : roots_) {
            auto part = r->getAllInChildren<T>();
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    PhysicsWorld& physics() { return *physics_; }
    // The first showing camera, or null.
    Camera* camera() const;

    // The canvas the scene's UI was last laid out for, in canvas pixels
    // (platform/ui/ui_layout.hpp): 1280x720 until then. Taller than wide on
    // an upright screen, where only the upright canvases show.
    Vec2 canvasSize() const { return canvasSize_; }
    bool portrait() const { return canvasSize_.y > canvasSize_.x; }
    void setCanvasSize(Vec2 size) { canvasSize_ = size; }
    // Moves on with every change the UI layout may read: a root added, an
    // object or a component added below a canvas root, and the transforms
    // of the objects the layout reads (SceneObject::setReadByLayout). Equal
    // stamps, the same layout. What shows, and what goes, moves nothing the
    // layout places (it places hidden objects too, each from its anchor and
    // its parent alone), and nothing in the world is laid out: the pickups,
    // the ground and the scenery change it not.
    uint64_t layoutStamp() const { return layoutChanges_; }
    void layoutInputChanged() { ++layoutChanges_; }
    // Something was added at `o` (below it, or to it): told to the layout
    // when `o` is on a canvas root.
    void addedAt(const SceneObject& o);
    // The stamp of the last layout, once there was one.
    void setLaidOutAt(uint64_t stamp) { laidOutAt_ = stamp, laidOut_ = true; }
    bool laidOutAt(uint64_t stamp) const { return laidOut_ && laidOutAt_ == stamp; }

    // --- driven by the engine
    void start();  // onCreate and onActivated for the showing tree
    void beginPhase();
    void framePhase();
    void delayedPhase();
    void sweep();
    void leave();  // onDeactivated for every showing component
    bool started() const { return started_; }

    // --- used by SceneObject and Component
    void schedule(Component& c, const Method& method, float seconds);
    size_t pendingCalls() const { return calls_.size(); }
    // The delayed calls waiting, soonest first: on which component, which
    // entry of its kMethods. A copy, for tests and tools.
    std::vector<std::pair<const Component*, const Method*>> pending() const;
    void showingChanged(SceneObject& top, bool nowShowing);
    void componentAttached(Component& c);
    void structureChanged() { ++version_; }
    void objectDestroyed() { dirty_ = true; }
    // A component with a frame hook may have stopped showing (hidden,
    // destroyed or removed): the frame phase then asks each one on its list
    // whether it still shows, until the list is exact again.
    void frameHookLost() { ++frameHooksLost_; }

private:
    struct PendingCall {
        int64_t due;
        uint64_t seq;
        Component* target;
        const Method* method;  // an entry of the target's kMethods
        bool operator>(const PendingCall& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    // A copy for instantiate: the objects first, then their components.
    struct CopyPlan {
        std::vector<std::pair<const SceneObject*, SceneObject*>> objects;   // original, copy
        std::vector<std::pair<const Component*, SceneObject*>> components;  // original, copy's object
    };
    static void setLive(SceneObject& o);
    static std::unique_ptr<SceneObject> copyObjects(const SceneObject& src, CopyPlan& plan);
    void copyComponents(const CopyPlan& plan);
    void createWalk(SceneObject& o);
    void activate(Component& c);
    // The components of the showing subtree in hierarchy order; with
    // `frameHooksOnly`, only those whose type overrides onFrame.
    void collectShowing(SceneObject& o, std::vector<Component*>& out, bool frameHooksOnly = false);
    static void collectGone(const SceneObject& o, std::vector<Component*>& out);
    static void sweepObject(SceneObject& o);
    // Drops the delayed calls and waiting begins of `gone` (which it sorts).
    void purgeCallsFor(std::vector<Component*>& gone);

    Engine& engine_;
    std::string name_;
    bool started_ = false;
    bool leaving_ = false;
    bool dirty_ = false;  // something waits for the sweep
    // Declared before the objects so that bodies and colliders are freed first.
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> pendingBegin_;
    std::vector<Component*> beginLater_;  // the begin phase's room for those still hidden
    uint64_t beginVersion_ = 0;           // the version the last begin phase started at
    // A heap, soonest on top (std::push_heap with std::greater). Due time and
    // order of scheduling make a total order, so any heap of the same calls
    // gives them back in the same order, and those for components that go can
    // be taken out where they stand.
    std::vector<PendingCall> calls_;
    uint64_t nextSeq_ = 0;
    uint64_t version_ = 1;
    uint64_t layoutChanges_ = 0;
    uint64_t laidOutAt_ = 0;
    bool laidOut_ = false;
    // The showing components with a frame hook, in hierarchy order. Made
    // again only when one may have joined (something with a frame hook shown
    // or attached); the sweep drops from it, in place, those it frees.
    std::vector<Component*> frameList_;
    bool frameListStale_ = true;
    // Counts frameHookLost(); while it stands where it stood when the list
    // was last exact, everything on the list still shows.
    uint64_t frameHooksLost_ = 0;
    uint64_t frameHooksLostAtExact_ = 0;
    Vec2 canvasSize_{1280.0f, 720.0f};
};

}  // namespace rl
