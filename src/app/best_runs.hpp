#pragma once
// The best run of each vehicle and stage, kept beside the save: the farthest
// a run on that vehicle and stage has gone, as a recording (script.hpp) that
// begins at the run's first frame, with the store and the random numbers as
// the run found them, and ends where the run was left (the stop panel's
// buttons, the pause menu, the game closed in the middle of a run). Played
// with --replay it is that run again. It is its inputs, not a video: a few
// lines a second of driving.
//
// A run is kept when it went further than the kept one, written whole or not
// at all. A kept file that cannot be read as a best run is moved aside (to
// `<file>.corrupt-<UTC stamp>`, like a damaged save) with a notice, and the
// game goes on as if there were none.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/recorder.hpp"
#include "app/script.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/input.hpp"

namespace rl {

class distanceCalculator;
class FrameLoop;

class BestRuns : public SceneListener, public InputListener {
public:
    // `game`: how the process began (version, ads), which a run inherits.
    BestRuns(std::filesystem::path dataDir, Engine& engine, const FrameLoop& loop, RecordingHeader game);

    // `best-run-<vehicle>-<stage>.txt` in the data folder.
    static std::filesystem::path fileFor(const std::filesystem::path& dataDir, std::string_view vehicle,
                                         std::string_view stage);

    // What reaches the game, passed to the run's recording while a run is on.
    void keyChanged(Key key, bool down) override;
    void pointerRouted(const PointerEvent& e) override;
    void adAnswered(bool watch);
    // After frame `frame` of the process.
    void frameDone(uint64_t frame);

    void sceneLeaving(Scene& scene) override;
    void sceneBuilding(const std::string& name) override;
    // The game ends: a run still on ends here, cut short.
    void finish();

private:
    void endRun();
    // How far the kept run went; none when there is none (or it was damaged
    // and moved aside).
    std::optional<float> keptDistance(const std::filesystem::path& file);

    std::filesystem::path dataDir_;
    Engine& engine_;
    RecordingHeader game_;
    const FrameLoop& loop_;
    std::optional<Recorder> run_;
    uint64_t start_ = 0;      // the process frame of the run's first frame
    uint64_t framesRun_ = 0;  // the run's frames so far
    float farthest_ = 0.0f;   // metres
    bool moved_ = false;      // the run has had a frame with a distance
    const distanceCalculator* distance_ = nullptr;
};

}  // namespace rl
