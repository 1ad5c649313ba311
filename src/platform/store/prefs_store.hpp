#pragma once
// The persistent preferences store: 32-bit signed integers and strings by key,
// kept in an SQLite file `prefs.sqlite3` in the data folder. Every write is
// committed before the call returns; reads come from an in-memory copy kept in
// step with the writes. All calls are on the main thread.
//
// A write never waits for the disk or for another program: one that cannot be
// carried out (disk full, the file locked by another program, a read-only
// file) keeps its value in memory, and the store writes it again with the next
// write, on a timer (`retryIfDue`) and at exit (`flush`). `saveProblem` says
// why saving does not work while it does not.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/store_key.hpp"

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
    // (with its -wal and -shm files), logged, and an empty store starts. A
    // read-only file opens, its values readable, with nothing saved. Throws
    // PrefsError when the folder cannot be used at all. `vfs` names an SQLite
    // file layer other than the default (tests inject faults through one).
    static std::unique_ptr<PrefsStore> open(const std::filesystem::path& dataDir, Log& log, const char* vfs = nullptr);

    // The six operations the game uses, by typed key (store_key.hpp). A key
    // holding a value of the other type counts as present and reads as absent.
    bool HasKey(IntKey key) const { return has(key.name); }
    bool HasKey(StringKey key) const { return has(key.name); }
    int32_t GetInt(IntKey key) const;                    // 0 when absent
    int32_t GetInt(IntKey key, int32_t fallback) const;  // fallback when absent
    void SetInt(IntKey key, int32_t value);
    std::string GetString(StringKey key) const;  // "" when absent
    void SetString(StringKey key, std::string_view value);

    // Every stored key with its value, in key order (for reports).
    const std::map<std::string, Value, std::less<>>& all() const { return values_; }
    // Moves on with every value set to something it did not hold: while it
    // stands still, every read gives what it gave (stored_int.hpp).
    uint64_t changes() const { return changes_; }
    // Where the value of `key` is kept, or null while the store has none for
    // it. A key once stored is never taken out (a new value is written in
    // place), so the place holds the key's value for as long as the store
    // lives (stored_int.hpp reads it there).
    const Value* placeOf(IntKey key) const {
        auto it = values_.find(key.name);
        return it == values_.end() ? nullptr : &it->second;
    }

    // Folds the write-ahead log back into the database file. The game's
    // connection never checkpoints by itself, so that no write stalls a frame;
    // the engine calls this at scene changes and the store also does it when
    // the log has grown past a bound.
    void checkpoint();

    // Why values are not reaching the disk at the moment; None while every
    // write has been saved. A read-only file is ReadOnly from the start.
    enum class SaveProblem { None, ReadOnly, DiskFull, Locked, Other };
    SaveProblem saveProblem() const;
    // The same in words for messages ("disk full", "the file is read-only").
    std::string saveProblemReason() const;
    // Keys whose current value is not on disk yet.
    std::vector<std::string> unsavedKeys() const;

    // Writes the held-back values again when the last try was at least
    // kRetryInterval before `now`. Costs nothing while all is saved; the
    // engine calls it every frame, also while the game is frozen.
    static constexpr std::chrono::milliseconds kRetryInterval{1000};
    void retryIfDue(std::chrono::steady_clock::time_point now);
    // Whether any value waits to be written again (so that a caller need not
    // read the clock for retryIfDue while none does).
    bool holdsBack() const;

    // The last try at exit: writes what is held back, waiting up to `wait` for
    // a lock another program holds, and folds the log in. Returns the keys
    // that still could not be saved (empty when everything is on disk).
    std::vector<std::string> flush(std::chrono::milliseconds wait);

    // Values handed to the file so far (a value set to what it holds is not
    // written); 0 for an in-memory store.
    uint64_t writes() const { return writes_; }

    // The file behind the store; empty for an in-memory store.
    std::filesystem::path file() const;

private:
    struct Db;
    bool has(std::string_view key) const;
    void write(std::string_view key, const Value& v);
    void warnNotANumber(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
    uint64_t writes_ = 0;
    uint64_t changes_ = 0;
    // Keys whose stored value is neither a 32-bit integer nor a string (a
    // hand-edited file): they count as present, read as absent, and stay on
    // disk untouched until the game writes them.
    std::set<std::string, std::less<>> otherTyped_;
    // Keys read as a number while they hold a text, already said in the log.
    mutable std::set<std::string, std::less<>> notANumber_;
    std::unique_ptr<Db> db_;  // null for an in-memory store
};

// The data folder or the file in it cannot be used.
struct PrefsError {
    std::string message;
};

}  // namespace rl
