#pragma once
// Scripts drive a run the way a player would, one command a line:
//   <frame> <command>     frames counted from 0 at the first frame of the
//                         process, in non-decreasing order; '#' starts a comment
// Commands:
//   hold accelerator|brake      press an on-screen pedal (and keep it down)
//   release accelerator|brake   lift it
//   key down|up right|left|up|down|b|escape|backspace|space
//   click HANDLER               tap the centre of the showing button whose press
//                               handler is HANDLER, where it is drawn
//   tap X Y                     press and release at window point X,Y
//   touch down|move|up ID X Y   finger ID (0 and up) goes down, moves, lifts
//   drag X1 Y1 X2 Y2 FRAMES     press at X1,Y1, slide to X2,Y2 over FRAMES
//                               frames and lift there
//   pointer down|move|up ID X Y pointer ID goes down, moves or lifts at canvas
//                               point X,Y (the 1280x720 canvas, whatever the
//                               window): a press exactly as it reached the game
//   ad watch|close              the player's answer to a full-screen ad
//   pedal accelerator|brake down|up
//   time running|stopped        what the run did after this frame: the pedal
//                               as the vehicle had it, whether game time ran;
//                               checked, and the run stops (exit code 3) when
//                               it is otherwise
//   quit
//   end                         the run ends after this many frames (its frame
//                               is the number of frames run: none may follow)
//
// Every press goes through the router's hit test, as a finger's does: what is
// on top at that point gets it. click and hold fail (exit code 3) when their
// button is not showing, not interactable or covered at its centre, naming
// what covers it. Window points are those of the window the canvas is fitted
// into (headless, the --window size).
//
// A recording (--record, --replay) is a script with a header in front, lines
// without a frame number that say how the run began:
//   ridgeline-recording 1       the first line: a recording, of format 1
//   version V                   the game that made it (ridgeline V)
//   seed N                      the seed of the random numbers
//   drawn N                     how many of them were drawn before the run
//                               started (a run recorded from mid-game; 0
//                               when the line is left out)
//   time-scale S                the time scale the run started with (1 when
//                               the line is left out; 0 in a run begun
//                               from the pause menu)
//   distance METRES             how far the run went (a kept best run)
//   scene NAME                  the scene the run started in
//   ad-fill all|interstitial|none
//   ad-load-seconds S           the ads the run had
//   window WxH                  the window the run was played in, whose
//                               shape sets the canvas the presses' points
//                               are on (1280x720 when the line is left out)
//   save KEY VALUE              a stored value at the start: a whole number,
//                               or a text in double quotes ("\"", "\\" and
//                               "\xHH" for a byte that is not printable ASCII)
// and an `end` line last, which a recording cut short lacks.

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/input.hpp"
#include "platform/core/math.hpp"
#include "platform/store/prefs_store.hpp"

namespace rl {

class Engine;

struct ScriptCommand {
    enum class Kind { Hold, Release, KeyDown, KeyUp, Click, Tap, Touch, Drag, Pointer, Ad, Pedal, Time, Quit, End };
    uint64_t frame = 0;
    int line = 0;  // 1-based line in the file
    Kind kind = Kind::Quit;
    std::string arg;  // pedal, handler or ad answer
    Key key = Key::Right;
    PointerEvent::Kind touch = PointerEvent::Kind::Down;  // touch, pointer
    int finger = 0;                                       // touch: the finger; pointer: the pointer id
    bool on = false;                                      // pedal: down; time: running
    Vec2 at;         // window points: tap, touch, the start of a drag; canvas points: pointer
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

// How a recorded run began: its header.
struct RecordingHeader {
    static constexpr int kFormat = 1;
    std::string version;
    uint64_t seed = 0;
    uint64_t drawn = 0;      // random numbers drawn before the first frame
    float timeScale = 1.0f;  // the time scale at the first frame
    std::optional<float> distance;
    std::string scene;
    std::string adFill = "all";
    double adLoadSeconds = 1.0;
    // The window the run was played in, in points: its shape sets the canvas,
    // and a press's canvas point is the same place only on the same canvas.
    int windowW = 1280, windowH = 720;
    int windowLine = 0;
    std::map<std::string, PrefsStore::Value, std::less<>> save;  // the store at the start
    int versionLine = 0;                                         // where they stand in the file
    int sceneLine = 0;
};

// Reads a whole script; the first malformed line is the error, and so is a
// recording's header (a recording is played with parseRecording).
std::optional<ScriptError> parseScript(std::istream& in, const std::string& fileName, Script& out);
// Reads a whole recording: its header and its commands. A file that is not a
// recording, a header without its version, seed or scene, and a recording
// without its end line (cut short) are errors too.
std::optional<ScriptError> parseRecording(std::istream& in, const std::string& fileName, Script& out,
                                          RecordingHeader& header);

// The two halves of writing a recording: the header, and each command's line
// after its frame number ("key down right", "pointer up 0 640 360.5").
std::string formatHeader(const RecordingHeader& header);
const char* keyName(Key key);
std::string formatNumber(float v);

// Feeds a script into a running engine, frame by frame.
class ScriptPlayer {
public:
    // A recording's player (`recorded`) checks after every frame that the
    // pedals and the clock are as its lines last said, since a recording
    // writes every change; a script's pedal and time lines are checked on
    // their own frames only.
    explicit ScriptPlayer(Script script, bool recorded = false);
    // Runs the commands of frame `frame`. Returns an error for a command with
    // nothing to act on.
    std::optional<ScriptError> runFrame(Engine& engine, uint64_t frame);
    bool finished() const { return next_ >= script_.commands.size(); }
    // Whether runFrame(frame) would do anything: a line of that frame or
    // earlier still to play, or a drag on its way.
    bool actsAt(uint64_t frame) const {
        return !drags_.empty() || (next_ < script_.commands.size() && script_.commands[next_].frame <= frame);
    }
    // The number of frames after which the script ends the run (its end line).
    std::optional<uint64_t> end() const;
    // Checks what the run did in frame `frame` against the script's pedal
    // and time lines of that frame; an error when it went otherwise.
    std::optional<ScriptError> checkFrame(Engine& engine, uint64_t frame);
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
    // What the pedal and time lines say the run is doing, each with the line
    // that last said so (0: none yet).
    struct Expected {
        bool on = false;
        int line = 0;
        bool given = false;  // a line of this frame said it (a script checks only those)
    };
    Expected accelerator_, brake_, time_{true, 0, false};
    bool recorded_ = false;
    std::optional<uint64_t> end_;
    std::set<int> fingersDown_;
    std::vector<Drag> drags_;
    int nextDrag_ = 0;
};

}  // namespace rl
