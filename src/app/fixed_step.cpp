/*
 * Collects clamped real time in a backlog and pays it out in whole steps.
 */
#include "app/fixed_step.hpp"

#include <algorithm>

namespace rl {

int FixedStep::advance(double elapsed) {
    backlog_ += std::clamp(elapsed, 0.0, kMaxCatchUp);
    int frames = 0;
    while (backlog_ >= kStep - kSlack) {
        backlog_ -= kStep;
        ++frames;
    }
    return frames;
}

}  // namespace rl
