// The benchmark's slow frames: which frames were over 3 x the median and what
// the game did in them, kept in bounded space. The frames here are made slow
// by sleeping, twenty times as long as the others, so that which ones are
// slow does not depend on the machine.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/benchmark.hpp"

namespace rl {
namespace {

void frame(BenchmarkClock& clock, std::chrono::milliseconds logic, const FrameWork& work) {
    clock.frameBegins();
    clock.logicBegins();
    std::this_thread::sleep_for(logic);
    clock.logicEnds();
    clock.frameEnds(work);
}

TEST(SlowFrames, TheSlowestAreListedInOrderWithWhatHappenedAndAllAreCounted) {
    BenchmarkClock clock;
    constexpr size_t kSlow = BenchmarkClock::kSlowFramesListed + 5;
    std::vector<uint64_t> slowFrames;
    for (uint64_t n = 0; slowFrames.size() < kSlow; ++n) {
        if (n % 4 == 3) {
            FrameWork w;
            w.segmentsLaid = static_cast<int>(n % 3) + 1;  // tells the frames apart
            w.runEndPress = "replay";
            w.frozen = n % 8 == 7;
            frame(clock, std::chrono::milliseconds(20), w);
            slowFrames.push_back(n);
        } else {
            frame(clock, std::chrono::milliseconds(1), {});
        }
    }
    const nlohmann::json f = clock.figures();
    EXPECT_GE(f["frames_over_3x_median"].get<uint64_t>(), kSlow);
    // Only the slept frames did anything: every one of them is counted.
    EXPECT_EQ(f["slow_frames_by_cause"]["segment_laid"], kSlow);
    EXPECT_EQ(f["slow_frames_by_cause"]["run_end"], kSlow);
    EXPECT_EQ(f["run_end_presses"]["replay"], kSlow);
    const nlohmann::json& list = f["slow_frames"];
    ASSERT_EQ(list.size(), BenchmarkClock::kSlowFramesListed) << "bounded";
    uint64_t last = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto n = list[i]["frame"].get<uint64_t>();
        if (i > 0) {
            EXPECT_GT(n, last);
        }
        last = n;
        EXPECT_EQ(n % 4, 3u) << "frame " << n << " was not made slow";
        EXPECT_EQ(list[i]["happened"]["segments_laid"], static_cast<int>(n % 3) + 1);
        EXPECT_EQ(list[i]["happened"]["run_end"], "replay");
        EXPECT_EQ(list[i]["happened"].contains("frozen"), n % 8 == 7) << "frame " << n;
        EXPECT_FALSE(list[i]["happened"].contains("store_writes")) << "only what happened is named";
        EXPECT_GT(list[i]["logic_share"].get<double>(), 0.9) << "the frame's time went into its logic";
    }
}

TEST(SlowFrames, AFrameTheGameDidNothingInIsTheMachines) {
    BenchmarkClock clock;
    for (int n = 0; n < 60; ++n) frame(clock, std::chrono::milliseconds(1), {});
    frame(clock, std::chrono::milliseconds(20), {});
    const nlohmann::json f = clock.figures();
    EXPECT_GE(f["slow_frames_by_cause"].value("nothing_known", 0), 1);
    bool listed = false;
    for (const auto& s : f["slow_frames"])
        if (s["frame"] == 60) {
            listed = true;
            EXPECT_TRUE(s["happened"].empty());
        }
    EXPECT_TRUE(listed) << f["slow_frames"].dump();
}

}  // namespace
}  // namespace rl
