#pragma once
// The heart of the loop, the same in every mode: a window, a headless run,
// the benchmark and the browser's frame callback all run the game through it.
// Game logic advances only in whole frames of exactly 1/60 s, numbered from 0
// at the first frame of the process, so a run fed the same inputs on the same
// frames is the same run in every mode, frame for frame.
//
// A pass is one turn of the caller's loop (or one display callback): the
// caller reads the window's events, calls pass() and draws. Headless and in
// the benchmark a pass runs exactly one logic frame; a window runs as many
// as real time has built up (FixedStep: at most a tenth of a second is caught
// up, so a stall never spirals), and none while it is in the background,
// where game time stands still and the time meanwhile is not made up.
// Drawing shows the state of the last frame that ran.

#include <cstdint>
#include <functional>

#include "app/fixed_step.hpp"

namespace rl {

class Engine;

class FrameLoop {
public:
    static constexpr double kStep = FixedStep::kStep;  // seconds of one logic frame

    enum class Pace {
        PerPass,   // one logic frame every pass (headless runs, the benchmark)
        RealTime,  // the frames real time asks for (a window, the page)
    };

    FrameLoop(Engine& engine, Pace pace) : engine_(engine), pace_(pace) {}

    // Called after each logic frame with its number; false stops the loop:
    // no frame runs after it, in this pass or later (a limit, a quit).
    void setAfterFrame(std::function<bool(uint64_t frame)> after) { after_ = std::move(after); }

    // Runs the logic frames due now: `elapsed` real seconds since the last
    // pass (only RealTime looks at it), `active` false while the window is in
    // the background (RealTime runs nothing then). Returns the frames run.
    int pass(double elapsed, bool active);

    // Logic frames run so far, which is also the number of the frame that
    // runs next (and, during a frame, of the frame running).
    uint64_t frames() const { return frames_; }
    // Whether a logic frame is running now (a scene built now is first seen
    // by the next frame).
    bool inFrame() const { return inFrame_; }
    bool stopped() const { return stopped_; }
    void stop() { stopped_ = true; }
    // Real seconds until the next frame is due (RealTime); 0 when one is.
    double secondsUntilDue() const { return step_.secondsUntilDue(); }

private:
    Engine& engine_;
    Pace pace_;
    FixedStep step_;
    std::function<bool(uint64_t)> after_;
    uint64_t frames_ = 0;
    bool stopped_ = false;
    bool inFrame_ = false;
};

}  // namespace rl
