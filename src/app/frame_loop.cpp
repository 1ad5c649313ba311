/*
 * Decides how many logic frames a pass owes, runs them one by one, and idles the engine when none
 * ran.
 */
#include "app/frame_loop.hpp"

#include "platform/core/engine.hpp"

namespace rl {

int FrameLoop::pass(double elapsed, bool active) {
    if (stopped_) return 0;
    int due = 1;
    if (pace_ == Pace::RealTime) {
        if (active) {
            due = step_.advance(elapsed);
        } else {
            step_.reset();
            due = 0;
        }
    }
    int ran = 0;
    while (ran < due && !stopped_) {
        inFrame_ = true;
        engine_.frame(kStep);
        inFrame_ = false;
        ++ran;
        // Counted before the hook, so within it frames() is already done + 1.
        const uint64_t done = frames_++;
        if (after_ && !after_(done)) stopped_ = true;
    }
    if (ran == 0) engine_.idle();
    return ran;
}

}  // namespace rl
