/*
 * Replays the last run in a ReplayWorld of its own while the watch-again scene is up. Building
 * that scene parses the recording and makes the world, each frameDone steps it once, and a scene's
 * leaving drops it. When no step is left, or no world could be made, the scene's controls are told
 * once that the run has ended.
 */
#include "app/run_viewer.hpp"

#include <sstream>

#include "app/best_runs.hpp"
#include "app/report.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "run/watch_again.hpp"
#include "shared/scene_names.hpp"

namespace rl {

void RunViewer::sceneBuilding(const std::string& name) {
    if (name != kWatchAgainScene) return;
    // Cleared before the early returns, so frameDone still tells the controls when there is no
    // recording to play.
    told_ = false;
    if (runs_.lastRun().empty()) return;
    std::istringstream in(runs_.lastRun());
    Script script;
    RecordingHeader header;
    if (const std::optional<ScriptError> bad = parseRecording(in, "the run", script, header)) {
        // The game wrote it just now: reading it back cannot fail.
        engine_.log().line("watch again: " + bad->message);
        return;
    }
    world_ = std::make_unique<ReplayWorld>(std::move(script), header, assets_);
}

void RunViewer::sceneLeaving(Scene&) { world_.reset(); }

void RunViewer::frameDone() {
    if (engine_.activeSceneName() != kWatchAgainScene || told_) return;
    if (world_ && world_->step()) return;
    // A non-empty parted() is logged before the controls hear of the end.
    if (world_ && !world_->parted().empty()) engine_.log().line("watch again parted: " + world_->parted());
    told_ = true;
    for (WatchAgain* w : engine_.scene()->getAll<WatchAgain>()) w->ended();
}

Scene* RunViewer::shown() { return world_ ? world_->scene() : nullptr; }

nlohmann::json RunViewer::report() {
    if (!world_ || !world_->scene()) return nullptr;
    nlohmann::json j = buildReport(world_->engine());
    return {{"frames", world_->frames()},
            {"ended", world_->ended()},
            {"player", j["player"]},
            {"run", j["run"]},
            {"prefs", j["prefs"]}};
}

}  // namespace rl
