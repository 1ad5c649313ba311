#pragma once
// Races the player against the ghost of their best run: as a run starts on a
// vehicle and stage with a kept best run (best_runs.hpp), that run is driven
// again beside it (ReplayWorld, built unseen, driven ahead on a thread of its
// own: GhostAhead), one of its frames for each frame of the player's run in
// which game time runs, so that it stands still while the player's run is
// paused or stopped. Its vehicle is shown on the run's screen
// (GhostCar); once its run has ended it fades out. A kept file that cannot be
// read is moved aside with a notice, and the run goes on without a ghost.

#include <filesystem>
#include <memory>
#include <string>

#include "app/ghost_ahead.hpp"
#include "app/replay_world.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/ref.hpp"
#include "vehicle/ghost_car.hpp"

namespace rl {

class PhysicsObserver;

class GhostRace : public SceneListener {
public:
    GhostRace(std::filesystem::path dataDir, Engine& engine) : dataDir_(std::move(dataDir)), engine_(engine) {
        unseen_.unseen = true;
    }

    void sceneLeaving(Scene& scene) override;
    void sceneBuilding(const std::string& name) override;
    // After each frame of the game.
    void frameDone();

    // Whether the run on now races a ghost.
    bool racing() const { return ghost_ != nullptr; }
    // The ghost's run's frames shown so far.
    uint64_t ghostFrames() const { return shown_.frames; }
    // For the benchmarks: told when the ghost's world goes into Box2D's step
    // and comes back (physics_observer.hpp), on the ghost's thread; null:
    // nobody. It must outlive the race.
    void setPhysicsObserver(PhysicsObserver* observer) { observer_ = observer; }

private:
    void start();

    std::filesystem::path dataDir_;
    Engine& engine_;
    bool runStarting_ = false;
    GameAssets unseen_;
    std::unique_ptr<GhostAhead> ghost_;
    GhostAhead::Frame shown_;  // the ghost's frame on the screen
    Ref<GhostCar> car_;
    Ref<SceneObject> player_;  // the run's live vehicle
    PhysicsObserver* observer_ = nullptr;
};

}  // namespace rl
