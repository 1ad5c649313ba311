#pragma once
// The engine: owns the services every scene uses (time, input, preferences,
// log, random numbers, audio output, UI routing), the registry of scenes by
// name and the active scene, and runs one frame at a time. It owns no loop and
// no window: the application calls frame() with the frame's duration.
//
// A frame, in order:
//   1. time advances by the scaled frame time (0 at time scale 0, while a
//      full-screen ad covers the game: AdService::covering, and while the
//      window stands upright)
//   2. onBegin for components that have not begun
//   3. input: the application's input step (scripts), then pointer presses
//      are routed to the buttons, then the advertising notifications queued
//      so far are delivered (AdService::deliverNotifications); an ad shown
//      now holds game time from here on
//   4. physics: fixed 1/60 s steps for the scaled time that has built up
//      (none at time scale 0), each followed by its contacts
//   5. onFrame for every showing component
//   6. delayed calls that came due
//   7. destroyed objects are freed
//   8. a requested scene load is carried out
//   9. the scene's UI is laid out for the window (ui_layout.hpp), so that
//      what this frame built or moved is placed before it is drawn (when
//      nothing the layout reads changed, it stands as it was; unless the
//      owner lays it out itself: setLayoutAfterFrames)

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_time.hpp"
#include "platform/core/input.hpp"
#include "platform/core/random.hpp"
#include "platform/core/ref_table.hpp"
#include "platform/ui/canvas_fit.hpp"
#include "platform/ui/ui_router.hpp"

namespace rl {

class Scene;
class Component;
class PrefsStore;
class Log;
class AudioOut;
class AdService;
class PhysicsObserver;

using SceneBuilder = std::function<void(Scene&)>;

// Told of each scene change: before the scene that goes leaves (its objects
// still there to be read), and before the next one is built (the store and
// the random numbers as that scene will find them).
class SceneListener {
public:
    virtual ~SceneListener() = default;
    virtual void sceneLeaving(Scene& scene) = 0;
    virtual void sceneBuilding(const std::string& name) = 0;
};

// Several listeners of the scene changes behind the engine's one, each told in
// the order listed.
struct SceneListeners : SceneListener {
    std::vector<SceneListener*> all;
    void sceneLeaving(Scene& scene) override {
        for (SceneListener* l : all) l->sceneLeaving(scene);
    }
    void sceneBuilding(const std::string& name) override {
        for (SceneListener* l : all) l->sceneBuilding(name);
    }
};

class Engine {
public:
    Engine(PrefsStore& prefs, Log& log, AudioOut& audio, uint64_t seed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- scenes
    void registerScene(std::string name, SceneBuilder build);
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    // Carried out at the end of the current frame; before the first frame, at once.
    void loadScene(std::string_view name);
    Scene* scene() const { return scene_.get(); }
    const std::string& activeSceneName() const;

    // --- the frame
    void frame(double seconds);
    // Runs in step 3 of every frame, before pointer presses are routed.
    void setInputStep(std::function<void()> step) { inputStep_ = std::move(step); }
    // For a turn of the application's loop that runs no frame (a window in
    // the background): what must go on all the same, the store's retries.
    void idle();
    // Physics steps one frame may catch up on; the rest of a long frame is dropped.
    void setMaxPhysicsSteps(int n) { maxPhysicsSteps_ = n; }

    // --- services
    GameTime& time() { return time_; }
    Input& input() { return input_; }
    UiRouter& ui() { return ui_; }
    PrefsStore& prefs() { return prefs_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    AudioOut& audio() { return audio_; }
    // The slots behind every Ref to the scene's objects and components.
    RefTable& refs() { return refs_; }
    // The advertising service. Until the application sets one, a service
    // whose ads never load. The service must outlive the engine's frames.
    AdService& ads() { return *ads_; }
    void setAds(AdService& ads) { ads_ = &ads; }
    // For tools that measure the physics (see physics_observer.hpp): the
    // physics world of this scene and of every scene loaded later tells it
    // when its steps go into Box2D and come back. Null: nobody. It must
    // outlive the engine's frames.
    void setPhysicsObserver(PhysicsObserver* observer);

    // Told of every key change and every pointer event that reaches the game
    // (see InputListener); null: nobody. It must outlive the engine's frames.
    void setInputListener(InputListener* listener) {
        input_.setListener(listener);
        ui_.setListener(listener);
    }

    // The window the canvas is fitted into, in window points (what mouse
    // events report); headless, the size the window would have. Scripts and
    // reports place presses and rectangles in these points. The scene's UI
    // is laid out for it at once, and again after every frame. While the
    // window is taller than wide only the upright canvases show and game time
    // stands still, as it does behind a full-screen ad: the game is played
    // in landscape.
    void setWindowSize(int width, int height);
    // Found once for each window size: every parallax layer asks every frame.
    const CanvasFit& windowFit() const { return windowFit_; }
    bool upright() const { return windowH_ > windowW_; }

    // A world nobody sees nor presses by hand (a ghost's) need not lay its UI
    // out after every frame: with false, it is laid out when its scene is
    // built and the window changes, and whenever the owner calls layOut (before
    // a frame whose input presses anything).
    void setLayoutAfterFrames(bool every) { layoutAfterFrames_ = every; }
    void layOut();

    // A world nobody sees (a ghost's) need not run the frames of what only
    // shows. With a filter, each component is asked once, as it is created,
    // whether its onFrame runs; one it turns down is left out of every frame
    // (its other hooks run as ever). Null, the default: every onFrame runs.
    // Set before the first scene is loaded.
    using FrameFilter = std::function<bool(const Component&)>;
    void setFrameFilter(FrameFilter runsFrames) { frameFilter_ = std::move(runsFrames); }
    const FrameFilter& frameFilter() const { return frameFilter_; }

    // Null: nobody. It must outlive the engine's frames.
    void setSceneListener(SceneListener* listener) { sceneListener_ = listener; }

    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // The application stays after all (a browser page, which nothing closes).
    void cancelQuit() { quit_ = false; }

private:
    void switchScene();

    PrefsStore& prefs_;
    Log& log_;
    bool layoutAfterFrames_ = true;
    AudioOut& audio_;
    GameTime time_;
    Input input_;
    UiRouter ui_;
    Random random_;
    std::unique_ptr<AdService> noAds_;
    AdService* ads_ = nullptr;
    PhysicsObserver* physicsObserver_ = nullptr;
    SceneListener* sceneListener_ = nullptr;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    RefTable refs_;  // before the scene, which gives its slots back as it goes
    std::unique_ptr<Scene> scene_;
    std::string pendingLoad_;
    bool loadPending_ = false;
    bool quit_ = false;
    int windowW_ = 1280;
    int windowH_ = 720;
    CanvasFit windowFit_ = fitCanvas(1280, 720);
    double physicsBacklog_ = 0.0;
    int maxPhysicsSteps_ = 4;
    std::function<void()> inputStep_;
    FrameFilter frameFilter_;
};

}  // namespace rl
