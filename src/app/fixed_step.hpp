#pragma once
// Turns frame callbacks that come at the display's rate, with jitter, into
// whole logic frames of exactly 1/60 s, as headless runs have them. A
// callback that comes a little early still gets its frame, so a 60 Hz
// display runs one logic frame per callback instead of now none, now two;
// a faster display runs one every few callbacks. A stall never turns into a
// burst: at most 0.1 s is caught up.

namespace rl {

class FixedStep {
public:
    static constexpr double kStep = 1.0 / 60.0;
    // How early a callback may come and still get its frame, in seconds.
    static constexpr double kSlack = 0.002;
    static constexpr double kMaxCatchUp = 0.1;

    // Real seconds since the last callback in; logic frames to run now out.
    int advance(double elapsed);
    // Forgets the time built up (the window was in the background).
    void reset() { backlog_ = 0.0; }
    // Real seconds until a call would get a frame; 0 when one is due.
    double secondsUntilDue() const { return backlog_ >= kStep - kSlack ? 0.0 : kStep - kSlack - backlog_; }

private:
    double backlog_ = 0.0;  // between -kSlack and kStep - kSlack after a call
};

}  // namespace rl
