#pragma once
// The `ridgeline` command line. Its options, the script format and the report
// keys are a fixed contract that tests and tools rely on.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace rl {

struct Options {
    std::string dataDir;    // empty: the default data folder
    std::string scene;      // empty: the splash scene
    bool headless = false;  // no window, no audio device
    std::optional<uint64_t> frames;
    std::optional<double> seconds;  // unscaled time
    std::optional<uint64_t> seed;
    std::string script;
    std::string report;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowGiven = false;  // --window was on the command line
    bool fullscreen = false;
    bool mute = false;
    std::string screenshot;
    std::optional<uint64_t> screenshotFrame;  // default: the last frame
    bool autopilot = false;
    std::string logFile;   // diagnostic lines go here; empty: nowhere (or stderr with --verbose)
    bool verbose = false;  // diagnostic lines go to stderr too
    // Which house ads ever load: "all", "interstitial" (no rewarded ad) or "none".
    std::string adFill = "all";
    double adLoadSeconds = 1.0;  // unscaled seconds from an ad's load to when it can show
    // Every frame as fast as it goes (no vsync, no frame cap), timed; needs
    // frames, seconds or a replay to end.
    bool benchmark = false;
    // Writes the run's inputs to this file at exit (a recording).
    std::string record;
    // Plays this recording: its seed, scene, ads and starting save, on a store
    // of its own (the data folder is never read or written).
    std::string replay;
};

// Exit codes of the program.
enum ExitCode : int {
    kExitOk = 0,
    kExitUsage = 2,
    kExitScript = 3,
    kExitDataDir = 4,
    kExitNoWindow = 5,
    kExitDataDirInUse = 6,  // another running game has the data folder
    kExitNotSaved = 7,      // progress could not be written by the end
    kExitOutput = 8,        // the report or the screenshot could not be written
};

// Parses the command line. Returns the exit code to stop with (after --help,
// --version or an error, with the text already written), or nullopt to run.
std::optional<int> parseOptions(int argc, const char* const* argv, Options& out, std::ostream& stdoutStream,
                                std::ostream& stderrStream);

}  // namespace rl
