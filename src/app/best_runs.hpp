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
class Log;

// A kept best run as it was read: none, the run, or a damaged file that could
// not be moved aside (it stays, and no run may replace it). A damaged file
// that could be moved aside reads as none; either way `log` gets a notice.
struct KeptRun {
    enum class State { None, Read, Stuck };
    State state = State::None;
    Script script;
    RecordingHeader header;
};
KeptRun readKeptRun(const std::filesystem::path& file, Log& log);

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
    // The game may end any moment now without a word (a browser page being
    // hidden, which a closed tab is too): the run so far is kept, as if cut
    // short here, when it went further than the kept one. The run goes on,
    // and is kept again when it ends.
    void keepSoFar();
    // The recording of the run that ended last (kept or not), from its first
    // frame to its last; empty before any.
    const std::string& lastRun() const { return lastRun_; }

private:
    void endRun();
    // Writes `recording`, of a run that went `distance`, as the best run of
    // the vehicle and stage chosen when it went further than the kept one;
    // says whether it did.
    bool keepIfFurther(const std::string& recording, float distance);
    // The kept run's file for the vehicle and stage chosen; none for a
    // choice the catalogue does not have.
    std::optional<std::filesystem::path> keptFile() const;
    // Writes it whole, or says why not in the log.
    bool writeKept(const std::string& recording);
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
    // This run is the kept one already: it was kept along the way (keepSoFar).
    bool keptAlongTheWay_ = false;
    const distanceCalculator* distance_ = nullptr;
    std::string lastRun_;
};

}  // namespace rl
