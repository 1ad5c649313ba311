#pragma once
// The persistent preferences store: 32-bit signed integers and strings by key,
// kept in an SQLite file `prefs.sqlite3` in the data folder. Every write is
// committed before the call returns; reads come from an in-memory copy kept in
// step with the writes. All calls are on the main thread.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace rl {

class Log;

class PrefsStore {
public:
    using Value = std::variant<int32_t, std::string>;

    // An in-memory store with no file behind it (tests, benchmarks of callers).
    PrefsStore();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens or creates `prefs.sqlite3` in `dataDir` (which must exist and be
    // writable). A file that is not a database, fails its integrity check or
    // has another schema is moved aside to `prefs.sqlite3.corrupt-<UTC stamp>`
    // (with its -wal and -shm files), logged, and an empty store starts.
    // Throws PrefsError when the folder cannot be used at all.
    static std::unique_ptr<PrefsStore> open(const std::filesystem::path& dataDir, Log& log);

    // The six operations the game uses.
    bool HasKey(std::string_view key) const;
    int32_t GetInt(std::string_view key) const;                    // 0 when absent
    int32_t GetInt(std::string_view key, int32_t fallback) const;  // fallback when absent
    void SetInt(std::string_view key, int32_t value);
    std::string GetString(std::string_view key) const;  // "" when absent
    void SetString(std::string_view key, std::string_view value);

    // Every stored key with its value, in key order (for reports).
    const std::map<std::string, Value, std::less<>>& all() const { return values_; }

    // Folds the write-ahead log back into the database file. The game's
    // connection never checkpoints by itself, so that no write stalls a frame;
    // the engine calls this at scene changes and the store also does it when
    // the log has grown past a bound.
    void checkpoint();

private:
    struct Db;
    void write(std::string_view key, const Value& v);

    std::map<std::string, Value, std::less<>> values_;
    // Keys whose stored value is neither a 32-bit integer nor a string (a
    // hand-edited file): they count as present, read as absent, and stay on
    // disk untouched until the game writes them.
    std::set<std::string, std::less<>> otherTyped_;
    std::unique_ptr<Db> db_;  // null for an in-memory store
};

// The data folder cannot be created or written.
struct PrefsError {
    std::string message;
};

// --data-dir, else $RIDGELINE_DATA_DIR, else $XDG_DATA_HOME/ridgeline, else
// ~/.local/share/ridgeline. An empty `cliValue` means the option was not given.
std::filesystem::path resolveDataDir(const std::string& cliValue);

// Creates the folder when missing and checks that it can be written. On failure
// returns a message naming the folder and the reason; on success an empty one.
std::string prepareDataDir(const std::filesystem::path& dir);

}  // namespace rl
