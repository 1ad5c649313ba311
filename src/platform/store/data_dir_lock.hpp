#pragma once
// One running game per data folder. Two games on one save would each keep
// their own balances in memory and the last writer would win, so the second
// one stops before it opens the store. The lock is an advisory lock (flock)
// on `ridgeline.lock` in the folder, held while the game runs; the system
// drops it when the process ends in any way (a crash, kill -9), so a lock
// file left behind never blocks a start. The file itself is never removed:
// removing it would let two games lock two different files of one name.

#include <filesystem>
#include <memory>
#include <string>

namespace rl {

class DataDirLock {
public:
    enum class Outcome { Held, InUse, Failed };

    // Takes the folder's lock without waiting. `why` gets a one-line message
    // naming the folder when the outcome is not Held, and a note for the log
    // when it is Held on a file system that has no locks.
    static std::unique_ptr<DataDirLock> take(const std::filesystem::path& dir, Outcome& outcome, std::string& why);

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    static constexpr const char* kFileName = "ridgeline.lock";

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace rl
