#pragma once
// The diagnostic log: one line each, to stderr, and to an optional capture for
// tests.

#include <string>
#include <string_view>
#include <vector>

namespace rl {

class Log {
public:
    explicit Log(bool toStderr = true) : toStderr_(toStderr) {}
    void line(std::string_view text);
    // Lines kept for inspection when capturing is on.
    void setCapture(bool on) { capture_ = on; }
    const std::vector<std::string>& captured() const { return lines_; }
    void clearCaptured() { lines_.clear(); }

private:
    bool toStderr_;
    bool capture_ = false;
    std::vector<std::string> lines_;
};

}  // namespace rl
