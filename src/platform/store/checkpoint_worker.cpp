#include "platform/store/checkpoint_worker.hpp"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/log.hpp"
#include "platform/core/threads.hpp"

namespace rl {

namespace {

// WAL sizes in frames (one frame is one 4096-byte page plus a 24-byte header;
// a write of one key is one frame while the table fits a page). Past
// kWakeFrames the background thread folds the log back and the next write
// starts the log afresh; past kForceFrames the writer folds the log itself,
// which only happens when writes come faster than background rounds finish.
// Both are small so the log never grows to megabytes.
constexpr int kWakeFrames = 32;    // about 130 KiB
constexpr int kForceFrames = 128;  // about 520 KiB

// A second connection to an existing database, for the checkpoint thread.
sqlite3* openReader(const std::filesystem::path& file, std::string& why, const char* vfs) {
    sqlite3* conn = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, vfs);
    if (rc == SQLITE_OK) {
        // A connection only sees the log once it has read the database; until
        // then a checkpoint through it quietly does nothing.
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(conn, "SELECT count(*) FROM sqlite_schema", -1, &st, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc == SQLITE_ROW) return conn;
    }
    why = conn ? sqlite3_errmsg(conn) : sqlite3_errstr(rc);
    sqlite3_close(conn);
    return nullptr;
}

}  // namespace

// The thread and its own connection, which it closes.
class CheckpointWorker::Thread {
public:
    explicit Thread(sqlite3* conn) : conn_(conn), thread_([this] { run(); }) {}
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    ~Thread() {
        {
            std::lock_guard<std::mutex> lk(m_);
            stop_ = true;
        }
        cv_.notify_one();
        thread_.join();
        sqlite3_close(conn_);
    }

    // Writer's thread. Cheap when a wake-up is already outstanding.
    void wake() {
        if (asked_.exchange(true, std::memory_order_acq_rel)) return;
        {
            std::lock_guard<std::mutex> lk(m_);
            wake_ = true;
        }
        cv_.notify_one();
    }

    // While held, no new background checkpoint starts (the writer does one).
    void hold(bool on) { hold_.store(on, std::memory_order_release); }

private:
    void run() {
        for (;;) {
            {
                std::unique_lock<std::mutex> lk(m_);
                cv_.wait(lk, [this] { return wake_ || stop_; });
                if (stop_) return;
                wake_ = false;
            }
            // Cleared before the checkpoint, so commits made meanwhile ask again
            // and the frames they add are folded in the next round.
            asked_.store(false, std::memory_order_release);
            if (hold_.load(std::memory_order_acquire)) continue;
            sqlite3_wal_checkpoint_v2(conn_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
    }

    sqlite3* conn_;
    std::mutex m_;
    std::condition_variable cv_;
    bool wake_ = false;  // guarded by m_
    bool stop_ = false;  // guarded by m_
    std::atomic<bool> asked_{false};
    std::atomic<bool> hold_{false};
    std::thread thread_;  // last, so it starts after the fields it uses
};

CheckpointWorker::CheckpointWorker(sqlite3* writer, const std::filesystem::path& file, const char* vfs, Log& log)
    : writer_(writer) {
    // Without threads the writer folds the log itself, on the main loop.
    if (!kThreadsAvailable) return;
    std::string why;
    if (sqlite3* side = openReader(file, why, vfs)) {
        thread_ = std::make_unique<Thread>(side);
    } else {
        // Still correct without it: the writer then folds the log itself.
        log.line("prefs: no background checkpoints (" + why + ")");
    }
}

CheckpointWorker::~CheckpointWorker() = default;

void CheckpointWorker::afterCommit(int frames) {
    if (!thread_) {
        if (frames >= kWakeFrames) {
            sqlite3_wal_checkpoint_v2(writer_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        return;
    }
    if (frames < kWakeFrames) {
        thread_->hold(false);  // the log has been restarted
    } else if (frames < kForceFrames) {
        thread_->wake();
    } else {
        // Passive never waits: while the background round is still running it
        // returns at once and the next commit tries again.
        thread_->hold(true);
        sqlite3_wal_checkpoint_v2(writer_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

}  // namespace rl
