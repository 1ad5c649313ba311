#pragma once
// The ghost's run driven ahead of the frames that show it. Its world
// (ReplayWorld) depends on nothing of the player's run, only on its own
// recording, so where the build has threads it runs on a thread of its own,
// which builds it, drives it up to a few seconds ahead of the player and
// leaves the poses of each of its frames in a queue; the player's frame only
// takes the next one. Where there are no threads (the browser), the world is
// built and driven on the caller's thread as each frame is asked for.
//
// Either way the frames come out in the same order with the same poses: a
// run raced by the ghost plays the same, frame for frame, on any machine.

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/replay_world.hpp"

namespace rl {

class GhostAhead {
public:
    // Builds the world (on the ghost's thread, where there is one).
    using Build = std::function<std::unique_ptr<ReplayWorld>()>;

    struct Frame {
        ReplayWorld::Poses poses;  // after the frame, or the last ones once it has ended
        uint64_t frames = 0;       // the run's frames played, this one included
        bool on = false;           // false: the run ended here (ReplayWorld::step)
    };

    explicit GhostAhead(Build build);
    // Stops the ghost's thread where it is and lets its world go.
    ~GhostAhead();
    GhostAhead(const GhostAhead&) = delete;
    GhostAhead& operator=(const GhostAhead&) = delete;

    // The ghost's next frame, as ReplayWorld::step and poses would have given
    // it; waits for it if the ghost's thread has fallen behind. Not to be
    // asked again once a frame came back not on.
    Frame next();
    // Why the run ended before its last frame, once next() said it ended.
    const std::string& parted() const { return parted_; }

private:
    static constexpr size_t kAhead = 240;  // frames, four seconds of the run
    static constexpr size_t kRefill = kAhead / 2;
    static constexpr size_t kBatch = 30;  // frames

    Frame stepOn(ReplayWorld& world);
    void take();
    void drive();

    Build build_;
    std::unique_ptr<ReplayWorld> world_;  // with no thread only
    std::string parted_;
    bool done_ = false;  // the last frame has been given
    // Frames taken from the queue, a batch at a time: the two threads meet
    // once a batch, not once a frame (with the ghost's thread only).
    std::array<Frame, kBatch> taken_{};
    size_t nextTaken_ = 0, takenCount_ = 0;

    // Shared with the ghost's thread, under `lock_`.
    std::mutex lock_;
    std::condition_variable changed_;
    std::array<Frame, kAhead> queue_{};
    size_t first_ = 0, count_ = 0;
    bool ended_ = false;  // the last frame is in the queue
    bool stop_ = false;
    std::string partedThere_;
    std::thread thread_;  // last, so it starts after the fields it uses
};

}  // namespace rl
