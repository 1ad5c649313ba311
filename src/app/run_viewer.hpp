#pragma once
// "Watch again": the run just ended, played once more from its recording in
// a world of its own (ReplayWorld, seen), while the game shows the
// "WatchAgain" scene, whose controls are drawn over that world's picture. It
// starts as that scene is built and goes with it. What the run wins again is
// stored nowhere: the world has a store of its own, and no best run is kept
// of it.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/replay_world.hpp"
#include "platform/core/engine.hpp"
#include "scenes/game_assets.hpp"

namespace rl {

class BestRuns;

class RunViewer : public SceneListener {
public:
    // `runs` knows the run that ended last; `assets` build its scene again.
    RunViewer(Engine& engine, const BestRuns& runs, const GameAssets& assets)
        : engine_(engine), runs_(runs), assets_(assets) {}

    void sceneLeaving(Scene& scene) override;
    void sceneBuilding(const std::string& name) override;
    // After each frame of the game: the run's next frame.
    void frameDone();

    // The world's scene, to be drawn under the game's; null when none is
    // watched.
    Scene* shown();
    // What the report says of it: its frames, whether it has ended, its
    // vehicle, its run and its own store; null when none is watched.
    nlohmann::json report();

private:
    Engine& engine_;
    const BestRuns& runs_;
    const GameAssets& assets_;
    std::unique_ptr<ReplayWorld> world_;
    bool told_ = false;  // the controls know it has ended
};

}  // namespace rl
