#pragma once
// What a player who keeps on playing presses when a run ends, so that a long
// autopilot run (a benchmark, a soak) keeps driving: the rescue whenever it
// is offered (YES, the ad watched to the end, CONTINUE once revived), and
// otherwise REPLAY on the stop panel. Each press lands at the centre of the
// showing button through the screen's hit test, as a finger's would, so
// whatever covers a button takes the press instead; the full-screen ad is
// answered the way a script's `ad watch` answers it.

#include <functional>

namespace rl {

class Engine;

class RunEndPresses {
public:
    enum class Press {
        None,       // the run goes on, or nothing on screen could be pressed
        AdWatched,  // a full-screen ad was watched to the end
        Rescue,     // YES on the offer of a rescue
        Continue,   // CONTINUE after the rescue
        Replay,     // REPLAY on the stop panel: the next run starts
    };

    // Call once a frame, outside the game's own handlers (the input step or
    // between frames). `watchAd` watches a showing full-screen ad to its end
    // and says whether one was showing. At most one press a call.
    Press press(Engine& engine, const std::function<bool()>& watchAd);
};

// "ad", "rescue", "continue", "replay"; "" for None.
const char* nameOf(RunEndPresses::Press press);

}  // namespace rl
