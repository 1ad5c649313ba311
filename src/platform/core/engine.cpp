#include "platform/core/engine.hpp"

#include <cassert>
#include <chrono>

#include "platform/ads/ad_service.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_layout.hpp"

namespace rl {

Engine::Engine(PrefsStore& prefs, Log& log, AudioOut& audio, uint64_t seed)
    : prefs_(prefs),
      log_(log),
      audio_(audio),
      random_(seed),
      noAds_(std::make_unique<NoAdService>()),
      ads_(noAds_.get()) {}

Engine::~Engine() {
    if (scene_) scene_->leave();
    scene_.reset();
}

void Engine::registerScene(std::string name, SceneBuilder build) { builders_[std::move(name)] = std::move(build); }

bool Engine::hasScene(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::vector<std::string> Engine::sceneNames() const {
    std::vector<std::string> out;
    for (auto& [name, _] : builders_) out.push_back(name);
    return out;
}

const std::string& Engine::activeSceneName() const {
    static const std::string none;
    return scene_ ? scene_->name() : none;
}

void Engine::loadScene(std::string_view name) {
    assert(hasScene(name) && "loadScene of an unknown scene");
    if (!hasScene(name)) {
        log_.line("no scene named " + std::string(name));
        return;
    }
    pendingLoad_ = std::string(name);
    loadPending_ = true;
    if (!scene_) switchScene();
}

void Engine::switchScene() {
    loadPending_ = false;
    if (scene_) {
        if (sceneListener_) sceneListener_->sceneLeaving(*scene_);
        scene_->leave();
        scene_.reset();
    }
    ui_.reset();
    physicsBacklog_ = 0.0;
    // A scene change is a natural pause for folding the store's write-ahead log.
    prefs_.checkpoint();
    if (sceneListener_) sceneListener_->sceneBuilding(pendingLoad_);
    auto next = std::make_unique<Scene>(*this, pendingLoad_);
    Scene* raw = next.get();
    scene_ = std::move(next);
    raw->physics().setObserver(physicsObserver_);
    builders_.find(pendingLoad_)->second(*raw);
    raw->start();
    layoutScene(*raw, windowFit().canvas);
}

void Engine::setWindowSize(int width, int height) {
    windowW_ = width;
    windowH_ = height;
    windowFit_ = fitCanvas(width, height);
    if (scene_) layoutScene(*scene_, windowFit().canvas);
}

void Engine::setPhysicsObserver(PhysicsObserver* observer) {
    physicsObserver_ = observer;
    if (scene_) scene_->physics().setObserver(observer);
}

void Engine::idle() { prefs_.retryIfDue(std::chrono::steady_clock::now()); }

void Engine::frame(double seconds) {
    assert(scene_ && "frame() before any scene was loaded");
    // While a full-screen ad covers the game, or the turn-your-phone screen
    // does, game time stands still.
    time_.setHeld(ads_->covering() || upright());
    time_.beginFrame(seconds);
    Scene& s = *scene_;

    s.beginPhase();

    if (inputStep_) inputStep_();
    for (const PointerEvent& e : input_.takePointerEvents()) ui_.dispatch(s, e);
    ads_->deliverNotifications();
    // An ad put up by this frame's input covers the rest of the frame too.
    if (ads_->covering() || upright()) time_.setHeld(true);

    // Fixed steps for the scaled time that has built up; a little slack keeps a
    // frame of exactly 1/60 s from missing its step to rounding.
    physicsBacklog_ += time_.deltaTime();
    int steps = 0;
    while (physicsBacklog_ >= PhysicsWorld::kStep - 1e-6) {
        if (steps == maxPhysicsSteps_) {
            physicsBacklog_ = 0.0;
            break;
        }
        s.physics().step(PhysicsWorld::kStep);
        physicsBacklog_ -= PhysicsWorld::kStep;
        ++steps;
    }
    if (physicsBacklog_ < 0.0) physicsBacklog_ = 0.0;

    s.framePhase();
    s.delayedPhase();
    s.sweep();
    input_.endFrame();
    // Values the store could not write are tried again on a timer of real
    // time, so a frozen game (a crash panel) still gets them saved. The clock
    // is read only while one waits.
    if (prefs_.holdsBack()) prefs_.retryIfDue(std::chrono::steady_clock::now());
    if (loadPending_) switchScene();
    if (layoutAfterFrames_) updateLayout(*scene_, windowFit().canvas);
}

void Engine::layOut() {
    if (scene_) layoutScene(*scene_, windowFit().canvas);
}

}  // namespace rl
