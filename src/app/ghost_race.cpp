#include "app/ghost_race.hpp"

#include "app/best_runs.hpp"
#include "app/frame_loop.hpp"
#include "catalogue/stages.hpp"
#include "catalogue/vehicles.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"
#include "shared/scene_names.hpp"

namespace rl {

void GhostRace::sceneBuilding(const std::string& name) { runStarting_ = name == kGameplayScene; }

void GhostRace::sceneLeaving(Scene&) {
    runStarting_ = false;
    ghost_.reset();
    shown_ = {};
    car_ = nullptr;
    player_ = nullptr;
}

void GhostRace::start() {
    // The store is read after the run's first frame, when its Repository
    // has filled what a first launch lacks.
    // Switched off, no ghost world is built at all.
    if (engine_.prefs().GetInt(key::ghost) != 1) return;
    const std::string vehicle = engine_.prefs().GetString(key::vehicle);
    const std::string stage = engine_.prefs().GetString(key::stage);
    const VehicleDef* def = findVehicle(vehicle);
    SceneObject* hud = engine_.scene()->find("HUD");
    if (!def || !findStage(stage) || !hud) return;
    KeptRun kept = readKeptRun(BestRuns::fileFor(dataDir_, vehicle, stage), engine_.log());
    if (kept.state != KeptRun::State::Read) return;
    // Another build of the game may drive the same presses elsewhere.
    if (kept.header.version != RIDGELINE_VERSION) {
        engine_.log().line("no ghost: the best run was kept by ridgeline " + kept.header.version);
        return;
    }
    ghost_ = std::make_unique<GhostAhead>(
        [script = std::move(kept.script), header = kept.header, assets = &unseen_, observer = observer_] {
            auto world = std::make_unique<ReplayWorld>(script, header, *assets);
            world->engine().setPhysicsObserver(observer);
            return world;
        });
    shown_.on = true;
    car_ = &GhostCar::build(*engine_.scene(), *def, *hud);
    player_ = engine_.scene()->findWithTag("Player");
}

void GhostRace::frameDone() {
    const bool first = runStarting_;
    if (runStarting_) {
        runStarting_ = false;
        start();
    }
    if (!ghost_ || !car_) return;
    // The ghost's run goes on only while the player's does.
    const bool ran = engine_.time().deltaTime() > 0.0f;
    if (!first && !ran) return;
    if (shown_.on) {
        shown_ = ghost_->next();
        if (!shown_.on && !ghost_->parted().empty())
            engine_.log().line("the ghost parted from its best run: " + ghost_->parted());
    } else {
        car_->fade(static_cast<float>(FrameLoop::kStep));
    }
    const ReplayWorld::Poses& p = shown_.poses;
    car_->place(p.body, p.frontWheel, p.backWheel, player_ ? player_->position().xy() : p.body.at);
}

}  // namespace rl
