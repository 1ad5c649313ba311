/*
 * Records each run in the gameplay scene and keeps the recording when it beats the one on disk.
 * sceneBuilding starts a Recorder, the input handlers and frameDone feed it, and sceneLeaving or
 * finish closes it through endRun. An engaged run_ is what marks a run as on. keepSoFar can write
 * the same run early, and keptAlongTheWay_ then lets the later write skip the comparison.
 */
#include "app/best_runs.hpp"

#include <fstream>
#include <limits>

#include "app/frame_loop.hpp"
#include "catalogue/stages.hpp"
#include "catalogue/vehicles.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/whole_file.hpp"
#include "platform/store/move_aside.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"
#include "run/distance_calculator.hpp"
#include "shared/scene_names.hpp"

namespace rl {

BestRuns::BestRuns(std::filesystem::path dataDir, Engine& engine, const FrameLoop& loop, RecordingHeader game)
    : dataDir_(std::move(dataDir)), engine_(engine), game_(std::move(game)), loop_(loop) {}

std::filesystem::path BestRuns::fileFor(const std::filesystem::path& dataDir, std::string_view vehicle,
                                        std::string_view stage) {
    return dataDir / ("best-run-" + std::string(vehicle) + "-" + std::string(stage) + ".txt");
}

void BestRuns::keyChanged(Key key, bool down) {
    if (run_) run_->keyChanged(key, down);
}

void BestRuns::pointerRouted(const PointerEvent& e) {
    if (run_) run_->pointerRouted(e);
}

void BestRuns::adAnswered(bool watch) {
    if (run_) run_->adAnswered(watch);
}

void BestRuns::frameDone(uint64_t frame) {
    // A scene built during frame 99 sets start_ to 100, yet frameDone(99) still follows. Letting
    // it through would wrap the unsigned subtraction below.
    if (!run_ || frame < start_) return;
    run_->frameDone(engine_, frame - start_);
    framesRun_ = frame - start_ + 1;
    if (!distance_) {
        // Looked up each frame until found, then cached. The pointer belongs to the scene, so
        // endRun and sceneBuilding clear it.
        if (SceneObject* main = engine_.scene()->find("MAIN")) distance_ = main->get<distanceCalculator>();
    }
    // The first reading counts whatever its value; later ones only when larger, so rolling back
    // never shortens the run.
    if (distance_ && (!moved_ || distance_->DistanceCovered > farthest_)) {
        farthest_ = distance_->DistanceCovered;
        moved_ = true;
    }
}

void BestRuns::sceneBuilding(const std::string& name) {
    if (name != kGameplayScene) return;
    // The run begins as this scene finds the game: the store and the random
    // numbers now, the ads of the process.
    RecordingHeader h = game_;
    // Seed and count of numbers drawn together let a replay resume the random sequence at this
    // very point.
    h.seed = engine_.random().seed();
    h.drawn = engine_.random().drawn();
    h.timeScale = engine_.time().timeScale();
    h.scene = name;
    h.save = engine_.prefs().all();
    // A scene built during a frame is first seen by the next one.
    start_ = loop_.frames() + (loop_.inFrame() ? 1 : 0);
    framesRun_ = 0;
    keptAlongTheWay_ = false;
    farthest_ = 0.0f;
    moved_ = false;
    distance_ = nullptr;
    // The recorder numbers frames from the run's start, not the process's.
    run_.emplace(std::move(h), [this] { return loop_.frames() - start_; });
}

void BestRuns::sceneLeaving(Scene&) { endRun(); }

void BestRuns::finish() { endRun(); }

KeptRun readKeptRun(const std::filesystem::path& file, Log& log) {
    KeptRun kept;
    std::error_code ec;
    // A missing file is the ordinary case and reads as None without a notice.
    if (!std::filesystem::exists(file, ec)) return kept;
    std::ifstream in(file, std::ios::binary);
    std::optional<ScriptError> bad = parseRecording(in, file.string(), kept.script, kept.header);
    // Without a distance there is nothing to compare a new run with, so such a file counts as
    // damaged.
    if (!bad && !kept.header.distance) bad = ScriptError{file.string() + ":1: a best run without its distance line"};
    if (!bad) {
        kept.state = KeptRun::State::Read;
        return kept;
    }
    // Parsing may have filled part of the script or header before it failed.
    kept = KeptRun{};
    std::string why;
    const std::filesystem::path moved = moveAside(file, why);
    if (moved.empty()) {
        log.notice("best run: " + bad->message + "; " + why + ", so no run replaces it");
        kept.state = KeptRun::State::Stuck;
        return kept;
    }
    log.notice("best run: " + bad->message + "; moved it to " + moved.string());
    return kept;
}

std::optional<float> BestRuns::keptDistance(const std::filesystem::path& file) {
    const KeptRun kept = readKeptRun(file, engine_.log());
    // No distance exceeds infinity, so keepIfFurther leaves a stuck file untouched.
    if (kept.state == KeptRun::State::Stuck) return std::numeric_limits<float>::infinity();
    if (kept.state == KeptRun::State::Read) return kept.header.distance;
    return std::nullopt;
}

void BestRuns::endRun() {
    if (!run_) return;
    // Moving from an optional leaves it engaged, hence the reset. After it, a second endRun, such
    // as finish after sceneLeaving, does nothing.
    std::optional<Recorder> run = std::move(run_);
    run_.reset();
    distance_ = nullptr;
    if (framesRun_ == 0) return;
    run->header().distance = farthest_;
    lastRun_ = run->text(framesRun_);
    // A copy of this very run kept along the way gives way to the whole run.
    if (moved_) {
        // The file may already hold this run's own distance. Kept at 120 m and ended at 120 m, it
        // would fail the comparison and leave the shorter recording in place.
        if (keptAlongTheWay_)
            writeKept(lastRun_);
        else
            keepIfFurther(lastRun_, farthest_);
    }
    keptAlongTheWay_ = false;
}

void BestRuns::keepSoFar() {
    if (!run_ || framesRun_ == 0 || !moved_) return;
    run_->header().distance = farthest_;
    const std::string sofar = run_->text(framesRun_);
    // The flag follows the outcome: after a failed write the next attempt compares with the file
    // again.
    keptAlongTheWay_ = keptAlongTheWay_ ? writeKept(sofar) : keepIfFurther(sofar, farthest_);
}

bool BestRuns::keepIfFurther(const std::string& recording, float distance) {
    const std::optional<std::filesystem::path> file = keptFile();
    if (!file) return false;
    // A tie keeps the older run; with no kept run, any distance is written.
    if (const std::optional<float> kept = keptDistance(*file); kept && *kept >= distance) return false;
    return writeKept(recording);
}

std::optional<std::filesystem::path> BestRuns::keptFile() const {
    const std::string vehicle = engine_.prefs().GetString(key::vehicle);
    const std::string stage = engine_.prefs().GetString(key::stage);
    // Only names found in the catalogue become part of a file name.
    if (!findVehicle(vehicle) || !findStage(stage)) return std::nullopt;
    return fileFor(dataDir_, vehicle, stage);
}

bool BestRuns::writeKept(const std::string& recording) {
    const std::optional<std::filesystem::path> file = keptFile();
    if (!file) return false;
    std::string why;
    if (writeWholeFile(*file, recording, why)) return true;
    engine_.log().notice("best run not kept: " + why);
    return false;
}

}  // namespace rl
