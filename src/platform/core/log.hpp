#pragma once
// The game's two kinds of console line.
//
// A diagnostic line (`line`) is for the developer: the needle angle every
// frame, the stored ids, a missing sprite. It goes to the log file when one is
// open, to stderr only when verbose, and otherwise nowhere, so a normal run
// keeps the console quiet.
//
// A notice (`notice`) is what the player must read: a save file moved aside,
// progress that cannot be saved. It always goes to stderr (unless stderr is
// off altogether) and to the log file too.
//
// Both can also be kept in memory for tests to inspect.
//
// A diagnostic line that nobody listens to costs nothing: callers that must
// build the text (a number every frame) ask `listening()` first.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

class Log {
public:
    // With `toStderr` false nothing is written to stderr at all (tests, benchmarks).
    explicit Log(bool toStderr = true) : toStderr_(toStderr) {}
    void line(std::string_view text);
    // Whether a diagnostic line would reach anything: stderr when verbose, the
    // log file, or the captured lines.
    bool listening() const { return (toStderr_ && verbose_) || file_.is_open() || capture_; }
    void notice(std::string_view text);

    // Diagnostic lines go to stderr as well.
    void setVerbose(bool on) { verbose_ = on; }
    // Starts the log file afresh; every later line and notice is written to it
    // (and flushed, so that it survives a crash). False, with the reason in
    // `why`, when the file cannot be written.
    bool openFile(const std::filesystem::path& file, std::string& why);

    // Lines and notices kept for inspection when capturing is on.
    void setCapture(bool on) { capture_ = on; }
    const std::vector<std::string>& captured() const { return lines_; }
    void clearCaptured() { lines_.clear(); }

private:
    void toFile(std::string_view text);

    bool toStderr_;
    bool verbose_ = false;
    bool capture_ = false;
    std::ofstream file_;
    std::vector<std::string> lines_;
};

}  // namespace rl
