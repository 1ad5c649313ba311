#include "app/ghost_ahead.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/threads.hpp"

namespace rl {

GhostAhead::GhostAhead(Build build) : build_(std::move(build)) {
    if constexpr (kThreadsAvailable) thread_ = std::thread([this] { drive(); });
}

GhostAhead::~GhostAhead() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> g(lock_);
        stop_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

GhostAhead::Frame GhostAhead::stepOn(ReplayWorld& world) {
    const bool on = world.step();
    return {world.poses(), world.frames(), on};
}

void GhostAhead::drive() {
    // The world is built, driven and let go on this thread only.
    std::unique_ptr<ReplayWorld> world = build_();
    for (;;) {
        const Frame f = stepOn(*world);
        std::unique_lock<std::mutex> g(lock_);
        if (stop_) return;
        queue_[(first_ + count_) % kAhead] = f;
        // The player's frame waits only for an empty queue.
        const bool wake = count_++ == 0;
        if (!f.on) {
            ended_ = true;
            partedThere_ = world->parted();
        }
        if (wake) changed_.notify_one();
        if (!f.on) return;
        // Full: wait until half of it has been shown, so that the two
        // threads meet once every two seconds of the run, not every frame.
        if (count_ == kAhead) changed_.wait(g, [this] { return stop_ || count_ <= kRefill; });
        if (stop_) return;
    }
}

void GhostAhead::take() {
    std::unique_lock<std::mutex> g(lock_);
    changed_.wait(g, [this] { return count_ > 0; });
    takenCount_ = std::min(count_, kBatch);
    for (size_t i = 0; i < takenCount_; ++i) taken_[i] = queue_[(first_ + i) % kAhead];
    nextTaken_ = 0;
    first_ = (first_ + takenCount_) % kAhead;
    count_ -= takenCount_;
    // The ghost's thread, once the queue was full, waits until half of it
    // has gone.
    if (count_ <= kRefill) changed_.notify_one();
}

GhostAhead::Frame GhostAhead::next() {
    assert(!done_ && "the ghost's run has ended");
    if (!thread_.joinable()) {
        if (!world_) world_ = build_();
        const Frame f = stepOn(*world_);
        if (!f.on) {
            done_ = true;
            parted_ = world_->parted();
            world_.reset();
        }
        return f;
    }
    if (nextTaken_ == takenCount_) take();
    const Frame f = taken_[nextTaken_++];
    if (!f.on) {
        done_ = true;
        parted_ = partedThere_;
    }
    return f;
}

}  // namespace rl
