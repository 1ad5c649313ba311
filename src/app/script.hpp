#pragma once
// Scripts drive a run the way a player would, one command a line:
//   <frame> <command>     frames counted from 0 at the first frame of the
//                         process, in non-decreasing order; '#' starts a comment
// Commands:
//   hold accelerator|brake      press an on-screen pedal (and keep it down)
//   release accelerator|brake   lift it
//   key down|up right|left|down|b|escape|backspace
//   click HANDLER               press the first showing, interactable button,
//                               in hierarchy order, whose press handler is HANDLER
//   ad watch|close              the player's answer to a full-screen ad
//   quit

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.hpp"

namespace rl {

class Engine;

struct ScriptCommand {
    enum class Kind { Hold, Release, KeyDown, KeyUp, Click, Ad, Quit };
    uint64_t frame = 0;
    int line = 0;  // 1-based line in the file
    Kind kind = Kind::Quit;
    std::string arg;  // pedal, handler or ad answer
    Key key = Key::Right;
};

struct Script {
    std::string fileName;
    std::vector<ScriptCommand> commands;
};

struct ScriptError {
    std::string message;  // "file:line: what is wrong"
};

// Reads a whole script; the first malformed line is the error.
std::optional<ScriptError> parseScript(std::istream& in, const std::string& fileName, Script& out);

// Feeds a script into a running engine, frame by frame.
class ScriptPlayer {
public:
    explicit ScriptPlayer(Script script) : script_(std::move(script)) {}
    // Runs the commands of frame `frame`. Returns an error for a command with
    // nothing to act on.
    std::optional<ScriptError> runFrame(Engine& engine, uint64_t frame);
    bool finished() const { return next_ >= script_.commands.size(); }
    // Gives the player's answer to the full-screen ad on show; false when none is.
    std::function<bool(bool watch)> answerAd;

private:
    std::optional<ScriptError> run(Engine& engine, const ScriptCommand& c);
    std::string where(const ScriptCommand& c) const;

    Script script_;
    size_t next_ = 0;
};

}  // namespace rl
