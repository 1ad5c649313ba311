#include "platform/store/prefs_store.hpp"

#include <sqlite3.h>

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/store/checkpoint_worker.hpp"
#include "platform/store/move_aside.hpp"

namespace fs = std::filesystem;

namespace rl {

namespace {

constexpr const char* kFileName = "prefs.sqlite3";

// A log that grew past this (another program kept it from being folded) is
// cut back to it once it has been folded, instead of keeping its largest size.
constexpr int kLogSizeLimitBytes = 256 * 1024;
// How long opening the file waits for another program that holds it locked.
constexpr int kOpenWaitMs = 1000;
// How long a write waits for a lock. The store's own checkpoint thread takes
// the log's write lock for a moment when it reads the log's header while a
// write is changing it; a write that meets that waits it out (SQLite sleeps
// 1 ms, then 2 ms ...), where failing at once would tell the player another
// program holds the file. A lock held longer is another program's: the write
// fails, keeps its value in memory, and while that lasts writes do not wait
// at all.
constexpr int kMomentWaitMs = 20;

struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt() = default;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt() { sqlite3_finalize(s); }
};

// Whether an error code says the file itself is bad (as opposed to the disk,
// locks or memory, which must never cost the player the file).
bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT;
}

// What a failed call means for saving. A lack of space often reaches SQLite as
// an I/O error (the shared-memory index cannot grow), so the system error is
// asked too: the player reads "disk full", not "disk I/O error".
PrefsStore::SaveProblem problemOf(sqlite3* conn, int rc) {
    using P = PrefsStore::SaveProblem;
    const int sys = conn ? sqlite3_system_errno(conn) : 0;
    switch (rc & 0xff) {
        case SQLITE_FULL:
            return P::DiskFull;
        case SQLITE_READONLY:
            return P::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return P::Locked;
        default:
            break;
    }
    if (sys == ENOSPC || sys == EDQUOT) return P::DiskFull;
    if (sys == EROFS) return P::ReadOnly;
    return P::Other;
}

// The reason for a failure in the log and in messages.
std::string reasonOf(sqlite3* conn, int rc) {
    switch (problemOf(conn, rc)) {
        case PrefsStore::SaveProblem::DiskFull:
            return "disk full";
        case PrefsStore::SaveProblem::ReadOnly:
            return "the file is read-only";
        case PrefsStore::SaveProblem::Locked:
            return "the file is locked by another program";
        default:
            break;
    }
    return conn ? sqlite3_errmsg(conn) : sqlite3_errstr(rc);
}

struct Failure {
    bool damage;  // the file is unusable and is to be moved aside
    std::string reason;
};

using Clock = std::chrono::steady_clock;

}  // namespace

struct PrefsStore::Db {
    using Values = std::map<std::string, Value, std::less<>>;

    Log* log = nullptr;
    fs::path file;
    const char* vfs = nullptr;
    sqlite3* conn = nullptr;
    sqlite3_stmt* putStmt = nullptr;
    std::unique_ptr<CheckpointWorker> checkpoints;  // null while read-only
    // Keys whose last write did not reach the file (disk full, the file locked
    // by another program, a read-only file). The game goes on with the values
    // in memory; they are written again with the next write that succeeds, on
    // the retry timer, at a checkpoint and at exit.
    std::set<std::string, std::less<>> unsaved;
    // Why the last try failed; None once everything is saved again.
    SaveProblem problem = SaveProblem::None;
    std::string reason;
    bool readOnly = false;  // opened read-only: no write is even tried
    Clock::time_point lastTry;
    bool checkpointFailing = false;  // said once in the log until it works

    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() {
        checkpoints.reset();  // joins the thread before the database goes
        sqlite3_finalize(putStmt);
        // The last connection to close folds the log in and removes it.
        sqlite3_close(conn);
    }

    std::string error() const { return sqlite3_errmsg(conn); }
    std::string reasonFor(int rc) const { return reasonOf(conn, rc); }

    // Runs one statement that returns no rows of interest.
    int exec(const char* sql) {
        Stmt st;
        int rc = sqlite3_prepare_v2(conn, sql, -1, &st.s, nullptr);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    static int onCommit(void* self, sqlite3*, const char*, int frames) {
        static_cast<Db*>(self)->afterCommit(frames);
        return SQLITE_OK;
    }

    void afterCommit(int frames) {
        if (checkpoints) checkpoints->afterCommit(frames);
    }

    int put(std::string_view key, const Value& v) {
        assert(key.size() <= INT_MAX);
        sqlite3_bind_text(putStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int32_t* i = std::get_if<int32_t>(&v)) {
            sqlite3_bind_int(putStmt, 2, *i);
        } else {
            const std::string& s = std::get<std::string>(v);
            assert(s.size() <= INT_MAX);
            sqlite3_bind_text(putStmt, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        const int rc = sqlite3_step(putStmt);
        sqlite3_reset(putStmt);
        return rc;
    }

    // The log says once when saving stops working and once when it works again.
    void save(std::string_view key, const Value& v, const Values& values) {
        if (readOnly) {
            unsaved.emplace(key);
            return;
        }
        if (const int rc = put(key, v); rc != SQLITE_DONE) {
            failed(rc, key);
            unsaved.emplace(key);
            return;
        }
        if (unsaved.empty() && problem == SaveProblem::None) return;
        if (auto u = unsaved.find(key); u != unsaved.end()) unsaved.erase(u);
        saveUnsaved(values);
    }

    // Writes wait a moment for a lock only while none is known to be held.
    void waitForLocks() { sqlite3_busy_timeout(conn, problem == SaveProblem::Locked ? 0 : kMomentWaitMs); }

    void failed(int rc, std::string_view key) {
        const bool first = problem == SaveProblem::None;
        problem = problemOf(conn, rc);
        waitForLocks();
        reason = reasonFor(rc);
        lastTry = Clock::now();
        if (first) {
            log->notice("prefs: cannot save \"" + std::string(key) + "\" to " + file.string() + ": " + reason +
                        "; keeping it in memory and trying again every second and at exit");
        }
    }

    // True when nothing is held back any more.
    bool saveUnsaved(const Values& values) {
        if (readOnly) return unsaved.empty();
        for (auto u = unsaved.begin(); u != unsaved.end();) {
            auto found = values.find(*u);
            if (found != values.end()) {
                if (const int rc = put(found->first, found->second); rc != SQLITE_DONE) {
                    failed(rc, found->first);
                    return false;
                }
            }
            u = unsaved.erase(u);
        }
        if (problem != SaveProblem::None) {
            problem = SaveProblem::None;
            waitForLocks();
            reason.clear();
            log->notice("prefs: saving to " + file.string() + " works again; every held-back value is written");
        }
        return true;
    }

    std::optional<Failure> validate();
    void setUp();
};

// Checks that the file is a sound database holding our table, without writing
// to it: a file that turns out unusable must be moved aside as it was found.
std::optional<Failure> PrefsStore::Db::validate() {
    auto fail = [this](int rc) { return Failure{isDamage(rc), reasonFor(rc)}; };
    int objects = 0;
    {
        Stmt st;
        int rc = sqlite3_prepare_v2(conn, "SELECT count(*) FROM sqlite_schema", -1, &st.s, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st.s);
        if (rc != SQLITE_ROW) return fail(rc);
        objects = sqlite3_column_int(st.s, 0);
    }
    {
        Stmt st;
        int rc = sqlite3_prepare_v2(conn, "PRAGMA quick_check", -1, &st.s, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st.s);
        if (rc != SQLITE_ROW) return fail(rc);
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
        std::string verdict = first ? first : "";
        if (verdict != "ok") return Failure{true, "failed its integrity check: " + verdict};
    }
    if (objects == 0) return std::nullopt;  // a new, empty database
    Stmt st;
    int rc = sqlite3_prepare_v2(conn, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    int columns = 0;
    bool keyOk = false, valueOk = false;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        ++columns;
        const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
        const std::string name = n ? n : "";
        const int pk = sqlite3_column_int(st.s, 1);
        keyOk = keyOk || (name == "key" && pk == 1);
        valueOk = valueOk || (name == "value" && pk == 0);
    }
    if (rc != SQLITE_DONE) return fail(rc);
    if (columns == 0) return Failure{true, "holds no prefs table"};
    if (columns != 2 || !keyOk || !valueOk) return Failure{true, "its prefs table has other columns"};
    return std::nullopt;
}

// Puts a validated connection into the mode the game writes in. Throws on
// failure.
void PrefsStore::Db::setUp() {
    auto check = [this](int rc, const char* what) {
        if (rc != SQLITE_OK) {
            throw PrefsError{"cannot " + std::string(what) + " preferences file " + file.string() + ": " +
                             reasonFor(rc)};
        }
    };
    sqlite3_db_config(conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    readOnly = sqlite3_db_readonly(conn, "main") == 1;
    {
        Stmt st;
        int rc = sqlite3_prepare_v2(conn, "PRAGMA journal_mode=WAL", -1, &st.s, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(st.s);
        if (rc != SQLITE_ROW) check(rc, "set up");
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
        // A read-only file is only read, in whatever mode it was left.
        if (!readOnly && (!mode || std::strcmp(mode, "wal") != 0)) {
            throw PrefsError{"cannot set up preferences file " + file.string() +
                             ": write-ahead logging is not available"};
        }
    }
    // NORMAL: a commit reaches the OS before the call returns (it survives the
    // process being killed); the disk sync waits for the checkpoint.
    check(exec("PRAGMA synchronous=NORMAL"), "set up");
    check(exec(("PRAGMA journal_size_limit=" + std::to_string(kLogSizeLimitBytes)).c_str()), "set up");
    if (readOnly) {
        problem = SaveProblem::ReadOnly;
        reason = "the file is read-only";
        log->notice("prefs: " + file.string() + " is read-only; the game plays on, but nothing it changes is saved");
    } else {
        check(exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                   "WITHOUT ROWID"),
              "create");
    }
    check(sqlite3_prepare_v3(conn, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                             SQLITE_PREPARE_PERSISTENT, &putStmt, nullptr),
          "prepare");

    // The game's connection never checkpoints by itself (that would stall the
    // write that crosses the threshold); the checkpoint worker decides after
    // each commit instead.
    sqlite3_wal_autocheckpoint(conn, 0);
    sqlite3_wal_hook(conn, &Db::onCommit, this);
    // From here on a write waits only a moment for a lock; failing, its value
    // is kept in memory and written later.
    waitForLocks();
    if (readOnly) return;

    checkpoints = std::make_unique<CheckpointWorker>(conn, file, vfs, *log);
}

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::open(const fs::path& dataDir, Log& log, const char* vfs) {
    const fs::path file = dataDir / kFileName;
    auto openDb = [&]() {
        auto db = std::make_unique<Db>();
        db->log = &log;
        db->file = file;
        db->vfs = vfs;
        int rc = sqlite3_open_v2(file.c_str(), &db->conn,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs);
        if (rc != SQLITE_OK) {
            throw PrefsError{"cannot open preferences file " + file.string() + ": " + reasonOf(db->conn, rc)};
        }
        sqlite3_extended_result_codes(db->conn, 1);
        sqlite3_busy_timeout(db->conn, kOpenWaitMs);
        // Until the file is known good, closing must not fold a log into it.
        sqlite3_db_config(db->conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return db;
    };

    auto db = openDb();
    if (auto failure = db->validate()) {
        if (!failure->damage) {
            throw PrefsError{"cannot read preferences file " + file.string() + ": " + failure->reason};
        }
        db.reset();
        std::string why;
        const fs::path moved = moveAside(file, why);
        if (moved.empty()) throw PrefsError{why};
        log.notice("prefs: " + file.string() + " is not a usable preferences file (" + failure->reason +
                   "); moved it to " + moved.string() + " and started an empty store");
        db = openDb();
        if (auto again = db->validate()) {
            throw PrefsError{"cannot create preferences file " + file.string() + ": " + again->reason};
        }
    }
    db->setUp();

    auto store = std::make_unique<PrefsStore>();
    {
        Stmt st;
        int rc = sqlite3_prepare_v2(db->conn, "SELECT key, value FROM prefs", -1, &st.s, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st.s)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            // Types are read before the values: reading converts them.
            if (sqlite3_column_type(st.s, 0) != SQLITE_TEXT) {
                // Such a key can neither be asked for nor written back as itself.
                log.line("prefs: ignoring a row whose key is not text (left in the file)");
                continue;
            }
            const int type = sqlite3_column_type(st.s, 1);
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
            std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st.s, 0)));
            if (type == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(st.s, 1);
                if (v >= INT32_MIN && v <= INT32_MAX) {
                    store->values_.emplace(std::move(key), static_cast<int32_t>(v));
                    continue;
                }
            } else if (type == SQLITE_TEXT) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 1));
                store->values_.emplace(std::move(key),
                                       std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st.s, 1))));
                continue;
            }
            const char* what = type == SQLITE_INTEGER ? "an integer beyond 32 bits"
                               : type == SQLITE_FLOAT ? "a real number"
                                                      : "a blob";
            log.line("prefs: key \"" + key + "\" holds " + what +
                     "; it reads as absent and stays in the file until the game writes it");
            store->otherTyped_.insert(std::move(key));
        }
        if (rc != SQLITE_DONE) {
            throw PrefsError{"cannot read preferences file " + file.string() + ": " + db->reasonFor(rc)};
        }
    }
    store->db_ = std::move(db);
    return store;
}

bool PrefsStore::has(std::string_view key) const {
    return values_.find(key) != values_.end() || otherTyped_.find(key) != otherTyped_.end();
}

int32_t PrefsStore::GetInt(IntKey key) const { return GetInt(key, 0); }

int32_t PrefsStore::GetInt(IntKey typed, int32_t fallback) const {
    const std::string_view key = typed.name;
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    if (!v) warnNotANumber(key);
    return v ? *v : fallback;
}

void PrefsStore::warnNotANumber(std::string_view key) const {
    // Once per key: readers ask every frame.
    if (!db_ || !notANumber_.emplace(key).second) return;
    db_->log->line("prefs: \"" + std::string(key) + "\" in " + db_->file.string() +
                   " holds a text where a number belongs; it reads as if absent");
}

std::string PrefsStore::GetString(StringKey key) const {
    auto it = values_.find(key.name);
    if (it == values_.end()) return {};
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

void PrefsStore::SetInt(IntKey key, int32_t value) { write(key.name, Value(value)); }

void PrefsStore::SetString(StringKey key, std::string_view value) {
    auto it = values_.find(key.name);
    if (it != values_.end()) {
        const std::string* v = std::get_if<std::string>(&it->second);
        if (v && *v == value) return;  // checked here to spare the copy below
    }
    write(key.name, Value(std::string(value)));
}

void PrefsStore::write(std::string_view key, const Value& v) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == v) return;  // the disk already holds it
    ++changes_;
    if (it != values_.end()) {
        it->second = v;
    } else {
        values_.emplace(std::string(key), v);
        if (auto o = otherTyped_.find(key); o != otherTyped_.end()) otherTyped_.erase(o);
    }
    if (db_) {
        ++writes_;
        db_->save(key, v, values_);
    }
}

void PrefsStore::checkpoint() {
    if (!db_ || db_->readOnly) return;
    db_->saveUnsaved(values_);
    // On the caller's thread, which is the only writer, so the log can be
    // emptied completely. A background round or another program's reader
    // makes it return at once (no busy wait); the next one folds the rest.
    sqlite3_busy_timeout(db_->conn, 0);
    const int rc = sqlite3_wal_checkpoint_v2(db_->conn, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    db_->waitForLocks();
    if (rc == SQLITE_OK) {
        db_->checkpointFailing = false;
    } else if ((rc & 0xff) != SQLITE_BUSY && !db_->checkpointFailing) {
        db_->checkpointFailing = true;
        db_->log->line("prefs: checkpoint of " + db_->file.string() + " failed: " + db_->reasonFor(rc));
    }
}

PrefsStore::SaveProblem PrefsStore::saveProblem() const { return db_ ? db_->problem : SaveProblem::None; }

std::string PrefsStore::saveProblemReason() const { return db_ ? db_->reason : std::string(); }

std::vector<std::string> PrefsStore::unsavedKeys() const {
    if (!db_) return {};
    return {db_->unsaved.begin(), db_->unsaved.end()};
}

bool PrefsStore::holdsBack() const { return db_ && !db_->unsaved.empty() && !db_->readOnly; }

void PrefsStore::retryIfDue(std::chrono::steady_clock::time_point now) {
    if (!db_ || db_->unsaved.empty() || db_->readOnly) return;
    if (now - db_->lastTry < kRetryInterval) return;
    db_->lastTry = now;
    db_->saveUnsaved(values_);
}

std::vector<std::string> PrefsStore::flush(std::chrono::milliseconds wait) {
    if (!db_) return {};
    if (!db_->unsaved.empty() && !db_->readOnly) {
        sqlite3_busy_timeout(db_->conn, static_cast<int>(wait.count()));
        db_->saveUnsaved(values_);
        db_->waitForLocks();
    }
    checkpoint();
    return unsavedKeys();
}

fs::path PrefsStore::file() const { return db_ ? db_->file : fs::path(); }

}  // namespace rl
