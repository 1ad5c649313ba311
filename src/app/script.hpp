#pragma once
// Scripts drive a run the way a player would, one command a line:
//   <frame> <command>     frames counted from 0 at the first frame of the
//                         process, in non-decreasing order; '#' starts a comment
// Commands:
//   hold accelerator|brake      press an on-screen pedal (and keep it down)
//   release accelerator|brake   lift it
//   key down|up right|left|down|b|escape|backspace
//   click HANDLER               tap the centre of the showing button whose press
//                               handler is HANDLER, where it is drawn
//   tap X Y                     press and release at window point X,Y
//   touch down|move|up ID X Y   finger ID (0 and up) goes down, moves, lifts
//   drag X1 Y1 X2 Y2 FRAMES     press at X1,Y1, slide to X2,Y2 over FRAMES
//                               frames and lift there
//   ad watch|close              the player's answer to a full-screen ad
//   quit
//
// Every press goes through the router's hit test, as a finger's does: what is
// on top at that point gets it. click and hold fail (exit code 3) when their
// button is not showing, not interactable or covered at its centre, naming
// what covers it. Window points are those of the window the canvas is fitted
// into (headless, the --window size).

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/input.hpp"
#include "platform/core/math.hpp"

namespace rl {

class Engine;

struct ScriptCommand {
    enum class Kind { Hold, Release, KeyDown, KeyUp, Click, Tap, Touch, Drag, Ad, Quit };
    uint64_t frame = 0;
    int line = 0;  // 1-based line in the file
    Kind kind = Kind::Quit;
    std::string arg;  // pedal, handler or ad answer
    Key key = Key::Right;
    PointerEvent::Kind touch = PointerEvent::Kind::Down;
    int finger = 0;
    Vec2 at;         // window points: tap, touch, the start of a drag
    Vec2 to;         // the end of a drag
    int frames = 0;  // length of a drag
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
    // Plays one command at once, on frame `frame`, as if it were the next
    // line of the script: for tools and tests that decide as they go.
    std::optional<ScriptError> play(Engine& engine, const ScriptCommand& c, uint64_t frame);
    // Gives the player's answer to the full-screen ad on show; false when none is.
    std::function<bool(bool watch)> answerAd;

private:
    struct Drag {
        int pointer;
        Vec2 from, to;  // window points
        uint64_t start;
        int frames;
    };
    void moveDrags(Engine& engine, uint64_t frame);
    std::string where(const ScriptCommand& c) const;

    Script script_;
    size_t next_ = 0;
    std::set<int> fingersDown_;
    std::vector<Drag> drags_;
    int nextDrag_ = 0;
};

}  // namespace rl
