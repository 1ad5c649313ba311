#pragma once
// What a run did with the player's inputs in a frame, as a recording writes
// it down after each frame and a replay checks it: the pedals as the live
// vehicle's drive controller has them, and whether game time ran (not while
// the run is paused or frozen, nor behind a full-screen ad). With the keys,
// that is all a vehicle needs to drive the run again on its own.

namespace rl {

class Engine;

struct DriveState {
    bool accelerator = false;
    bool brake = false;
    bool timeRunning = true;

    // As the frame that just ran left it; outside a run, no pedal is down.
    static DriveState of(Engine& engine);
    friend bool operator==(const DriveState&, const DriveState&) = default;
};

}  // namespace rl
