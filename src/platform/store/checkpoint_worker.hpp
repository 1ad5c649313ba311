#pragma once
// Folds the store's write-ahead log back into the database file, so the log
// never grows to megabytes: on a nearly full disk the game's own log must not
// be what fills it. Where threads exist this runs on a thread of its own with
// a second connection, so the game's writes never wait for the disk sync a
// checkpoint ends with. In the browser, which has no threads, or when the
// second connection cannot be opened, the writer folds the log itself, on the
// main loop, once the log has grown past a bound.

#include <filesystem>
#include <memory>

struct sqlite3;

namespace rl {

class Log;

class CheckpointWorker {
public:
    // For the game's connection `writer` to `file`, opened through `vfs` (null
    // for SQLite's default). The log hears why there is no thread, when so.
    CheckpointWorker(sqlite3* writer, const std::filesystem::path& file, const char* vfs, Log& log);
    // Joins the thread and closes its connection; the writer stays open.
    ~CheckpointWorker();
    CheckpointWorker(const CheckpointWorker&) = delete;
    CheckpointWorker& operator=(const CheckpointWorker&) = delete;

    // On the writer's thread after each commit, with the log's size in frames
    // (SQLite's commit hook). Cheap while the log is small.
    void afterCommit(int frames);

private:
    class Thread;
    sqlite3* writer_;
    std::unique_ptr<Thread> thread_;  // null: the writer folds the log itself
};

}  // namespace rl
