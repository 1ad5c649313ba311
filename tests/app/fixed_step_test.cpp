#include "app/fixed_step.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace rl {
namespace {

// Callbacks at a display's rate with a repeating jitter pattern, for one
// second of real time: how many logic frames each callback ran.
std::vector<int> runDisplay(double hz, const std::vector<double>& jitter, int callbacks) {
    FixedStep step;
    std::vector<int> out;
    for (int i = 0; i < callbacks; ++i) out.push_back(step.advance(1.0 / hz + jitter[i % jitter.size()]));
    return out;
}

int sum(const std::vector<int>& v) {
    int s = 0;
    for (int n : v) s += n;
    return s;
}

TEST(FixedStep, DisplaysOfEveryRateRunSixtyLogicFramesASecond) {
    struct Case {
        double hz;
        std::vector<double> jitter;  // seconds added to each callback's interval, in turn
        int maxPerCallback;
    };
    const std::vector<Case> cases{
        {60.0, {0.0}, 1},  {60.0, {0.0015, -0.0015}, 1},  // jitter within the slack: never none, never two
        {59.94, {0.0}, 1}, {120.0, {0.0004, -0.0004}, 1}, {144.0, {0.0}, 1}, {30.0, {0.001, -0.001}, 2},
    };
    for (const Case& c : cases) {
        const int callbacks = static_cast<int>(c.hz * 10.0);
        const std::vector<int> frames = runDisplay(c.hz, c.jitter, callbacks);
        EXPECT_NEAR(sum(frames), 600, 2) << c.hz << " Hz";
        for (int n : frames) EXPECT_LE(n, c.maxPerCallback) << c.hz << " Hz";
        if (c.hz <= 60.0) {
            for (int n : frames) EXPECT_GE(n, 1) << c.hz << " Hz";
        }
    }
}

TEST(FixedStep, AStallCatchesUpAtMostATenthOfASecond) {
    FixedStep step;
    EXPECT_EQ(step.advance(1.0 / 60.0), 1);
    EXPECT_LE(step.advance(5.0), 7);
    EXPECT_EQ(step.advance(1.0 / 60.0), 1);  // and plays on at the normal pace
}

TEST(FixedStep, ClockGoingBackRunsNothingAndResetForgetsTheBacklog) {
    FixedStep step;
    EXPECT_EQ(step.advance(-1.0), 0);
    EXPECT_EQ(step.advance(0.012), 0);
    step.reset();
    EXPECT_EQ(step.advance(0.012), 0);  // without the reset this would be a frame
    EXPECT_EQ(step.advance(0.012), 1);
}

}  // namespace
}  // namespace rl
