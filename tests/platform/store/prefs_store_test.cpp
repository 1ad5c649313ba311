#include "platform/store/prefs_store.hpp"
#include "platform/store/stored_int.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "fault_vfs.hpp"
#include "platform/core/log.hpp"

namespace fs = std::filesystem;

namespace rl {
namespace {

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "ridgeline-prefs-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path file() const { return path_ / "prefs.sqlite3"; }

private:
    fs::path path_;
};

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A plain connection of the test's own, to build fixture files and look at
// what the store left on disk.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    sqlite3* get() { return db_; }

    void exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (err ? err : "?");
        }
        sqlite3_free(err);
    }
    // The first column of the first row, as text ("" when there is none).
    std::string scalar(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0)) {
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "n" + to_string.
std::string numberedKey(int32_t i) {
    std::string k = "n";
    k += std::to_string(i);
    return k;
}

// "prefs.sqlite3.corrupt-<yyyymmdd>T<hhmmss>Z", maybe with "-<n>" after it.
// Matched by hand: std::regex draws a false -Wmaybe-uninitialized from GCC 12
// in the sanitizer build.
bool isMovedAsideName(const std::string& name) {
    const std::string prefix = "prefs.sqlite3.corrupt-";
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string stamp = name.substr(prefix.size());
    auto digits = [&](size_t from, size_t n) {
        if (stamp.size() < from + n) return false;
        for (size_t i = from; i < from + n; ++i)
            if (!std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
        return true;
    };
    if (!digits(0, 8) || stamp.size() < 16 || stamp[8] != 'T' || !digits(9, 6) || stamp[15] != 'Z') return false;
    if (stamp.size() == 16) return true;
    return stamp[16] == '-' && stamp.size() > 17 && digits(17, stamp.size() - 17);
}

std::vector<fs::path> movedAside(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (isMovedAsideName(e.path().filename().string())) out.push_back(e.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// ---------------------------------------------------------------------------
// The six operations, for the in-memory store and the file-backed one alike.

struct Backend {
    const char* name;
    bool onDisk;
};

class PrefsOps : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam().onDisk) {
            store_ = PrefsStore::open(dir_.path(), log_);
        } else {
            store_ = std::make_unique<PrefsStore>();
        }
    }
    PrefsStore& store() { return *store_; }

    TempDir dir_;
    Log log_{false};
    std::unique_ptr<PrefsStore> store_;
};

TEST_P(PrefsOps, AbsentKeyReadsAsDefaults) {
    EXPECT_FALSE(store().HasKey(IntKey{"coins"}));
    EXPECT_EQ(store().GetInt(IntKey{"coins"}), 0);
    EXPECT_EQ(store().GetInt(IntKey{"music"}, 1), 1);
    EXPECT_EQ(store().GetString(StringKey{"vehicle"}), "");
}

TEST_P(PrefsOps, ReadOfTheOtherTypeIsAbsent) {
    store().SetInt(IntKey{"coins"}, 50000);
    store().SetString(StringKey{"vehicle"}, "jeep");

    EXPECT_TRUE(store().HasKey(IntKey{"coins"}));
    EXPECT_EQ(store().GetInt(IntKey{"coins"}), 50000);
    EXPECT_EQ(store().GetInt(IntKey{"coins"}, 7), 50000);
    EXPECT_EQ(store().GetString(StringKey{"coins"}), "");

    EXPECT_TRUE(store().HasKey(IntKey{"vehicle"}));
    EXPECT_EQ(store().GetString(StringKey{"vehicle"}), "jeep");
    EXPECT_EQ(store().GetInt(IntKey{"vehicle"}), 0);
    EXPECT_EQ(store().GetInt(IntKey{"vehicle"}, 7), 7);
}

TEST_P(PrefsOps, LastWriteDecidesTheType) {
    store().SetInt(IntKey{"stage"}, 3);
    store().SetString(StringKey{"stage"}, "moon");
    EXPECT_EQ(store().GetString(StringKey{"stage"}), "moon");
    EXPECT_EQ(store().GetInt(IntKey{"stage"}, -1), -1);

    store().SetInt(IntKey{"stage"}, 0);
    EXPECT_EQ(store().GetInt(IntKey{"stage"}, -1), 0);
    EXPECT_EQ(store().GetString(StringKey{"stage"}), "");
}

// A number read every frame is read again only after the store changed: it
// follows every kind of change, of its key and of others, and a read from
// another store gives that store's.
TEST_P(PrefsOps, ANumberReadEveryFrameFollowsEveryChange) {
    const IntKey coins{"coins"};
    StoredInt read(coins);
    struct Step {
        const char* what;
        std::function<void()> change;
        int32_t expected;
    };
    const Step steps[] = {
        {"absent", [] {}, 0},
        {"set", [&] { store().SetInt(coins, 250); }, 250},
        {"another key set", [&] { store().SetInt(IntKey{"diamonds"}, 3); }, 250},
        {"set again", [&] { store().SetInt(coins, 900); }, 900},
        {"set to what it holds", [&] { store().SetInt(coins, 900); }, 900},
        {"made a text", [&] { store().SetString(StringKey{"coins"}, "many"); }, 0},
        {"a number again", [&] { store().SetInt(coins, -4); }, -4},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(read.read(store()), step.expected) << step.what;
        EXPECT_EQ(read.read(store()), step.expected) << step.what << ", read twice";
    }
    PrefsStore other;
    other.SetInt(coins, 7);
    EXPECT_EQ(read.read(other), 7);
    EXPECT_EQ(read.read(store()), -4);
}

TEST_P(PrefsOps, EdgeValuesRoundTrip) {
    store().SetInt(IntKey{"min"}, INT32_MIN);
    store().SetInt(IntKey{"max"}, INT32_MAX);
    store().SetString(StringKey{"empty"}, "");
    store().SetString(StringKey{"nul"}, std::string("a\0b", 3));
    store().SetString(StringKey{"utf8"}, "Zürich ☃");
    // Keys and values go to the database as bound parameters, never as SQL.
    store().SetString(StringKey{"x'); DROP TABLE prefs; --"}, "'\"");

    EXPECT_EQ(store().GetInt(IntKey{"min"}), INT32_MIN);
    EXPECT_EQ(store().GetInt(IntKey{"max"}), INT32_MAX);
    EXPECT_TRUE(store().HasKey(IntKey{"empty"}));
    EXPECT_EQ(store().GetString(StringKey{"empty"}), "");
    EXPECT_EQ(store().GetString(StringKey{"nul"}), std::string("a\0b", 3));
    EXPECT_EQ(store().GetString(StringKey{"utf8"}), "Zürich ☃");
    EXPECT_EQ(store().GetString(StringKey{"x'); DROP TABLE prefs; --"}), "'\"");
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsOps, ::testing::Values(Backend{"InMemory", false}, Backend{"OnDisk", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The file behind the store.

class PrefsFile : public ::testing::Test {
protected:
    std::unique_ptr<PrefsStore> open() { return PrefsStore::open(dir_.path(), log_); }

    TempDir dir_;
    Log log_{false};
};

TEST_F(PrefsFile, ValuesSurviveReopenWithTheirSqlTypes) {
    log_.setCapture(true);
    std::map<std::string, PrefsStore::Value, std::less<>> written;
    {
        auto store = open();
        store->SetInt(IntKey{"coins"}, 50000);
        store->SetInt(IntKey{"min"}, INT32_MIN);
        store->SetString(StringKey{"vehicle"}, "jeep");
        store->SetString(StringKey{"empty"}, "");
        store->SetInt(IntKey{"stage"}, 4);
        store->SetString(StringKey{"stage"}, "snow");
        store->SetString(StringKey{"level"}, "x");
        store->SetInt(IntKey{"level"}, 2);
        written = store->all();
    }
    EXPECT_EQ(open()->all(), written);

    RawDb raw(dir_.file());
    EXPECT_EQ(raw.scalar("SELECT typeof(value) FROM prefs WHERE key='coins'"), "integer");
    EXPECT_EQ(raw.scalar("SELECT typeof(value) FROM prefs WHERE key='level'"), "integer");
    EXPECT_EQ(raw.scalar("SELECT typeof(value) FROM prefs WHERE key='stage'"), "text");
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM prefs"), "6");
    EXPECT_EQ(raw.scalar("PRAGMA journal_mode"), "wal");
    EXPECT_TRUE(log_.captured().empty());
}

TEST_F(PrefsFile, WriteOfTheStoredValueLeavesTheDiskAlone) {
    log_.setCapture(true);
    auto store = open();
    store->SetInt(IntKey{"highscore"}, 120);
    store->SetString(StringKey{"vehicle"}, "jeep");

    // data_version changes for this connection whenever another one commits.
    RawDb watcher(dir_.file());
    const std::string before = watcher.scalar("PRAGMA data_version");
    for (int i = 0; i < 10; ++i) {
        store->SetInt(IntKey{"highscore"}, 120);
        store->SetString(StringKey{"vehicle"}, "jeep");
    }
    EXPECT_EQ(watcher.scalar("PRAGMA data_version"), before);

    // A different type is a different value, even when it looks the same.
    store->SetString(StringKey{"highscore"}, "120");
    const std::string afterTypeChange = watcher.scalar("PRAGMA data_version");
    EXPECT_NE(afterTypeChange, before);
    store->SetInt(IntKey{"highscore"}, 121);
    EXPECT_NE(watcher.scalar("PRAGMA data_version"), afterTypeChange);
    EXPECT_TRUE(log_.captured().empty());
}

TEST_F(PrefsFile, CheckpointEmptiesTheLog) {
    auto store = open();
    for (int i = 0; i < 500; ++i) store->SetInt(IntKey{"highscore"}, i);
    const fs::path wal = dir_.path() / "prefs.sqlite3-wal";
    ASSERT_GT(fs::file_size(wal), 0u);
    // A background round in progress makes a checkpoint return at once rather
    // than wait; the deadline only keeps a broken build from hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    store->checkpoint();
    while (fs::file_size(wal) != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        store->checkpoint();
    }
    EXPECT_EQ(fs::file_size(wal), 0u);
    store->SetInt(IntKey{"highscore"}, 1000);
    store.reset();
    EXPECT_EQ(open()->GetInt(IntKey{"highscore"}), 1000);
}

TEST_F(PrefsFile, LogStaysBoundedUnderBackToBackWrites) {
    // Far more commits than the log may hold frames; the writer never
    // checkpoints on its own, so only the store's own folding bounds it.
    auto store = open();
    const fs::path wal = dir_.path() / "prefs.sqlite3-wal";
    uintmax_t largest = 0;
    for (int i = 0; i < 30000; ++i) {
        store->SetInt(IntKey{"highscore"}, i);
        if (i % 500 == 0) largest = std::max(largest, fs::file_size(wal));
    }
    largest = std::max(largest, fs::file_size(wal));
    // About 520 KiB is where the writer folds the log itself; a background
    // round still in flight then (a slow disk sync) lets it grow a little more.
    EXPECT_LT(largest, 8u << 20);
    EXPECT_GT(largest, 0u);
    store.reset();
    EXPECT_EQ(open()->GetInt(IntKey{"highscore"}), 29999);
}

// A lock held for a moment (as the store's own checkpoint thread holds the
// log's write lock while it reads a header a write is changing) is waited
// out: the write is saved and the player is told nothing. One held longer is
// another program's, and is told at once.
TEST_F(PrefsFile, ALockHeldForAMomentIsWaitedOutAndALongOneIsTold) {
    log_.setCapture(true);
    auto store = open();
    store->SetInt(IntKey{"highscore"}, 1);
    using Clock = std::chrono::steady_clock;
    // Holds the write lock from another connection for about `ms`, while the
    // store writes; how long it was really held (a loaded machine may wake the
    // releasing thread late).
    auto writeWhileHeld = [&](int ms, int32_t value) {
        RawDb other(dir_.path() / "prefs.sqlite3");
        other.exec("BEGIN IMMEDIATE");
        const Clock::time_point from = Clock::now();
        Clock::duration held{};
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            held = Clock::now() - from;
            other.exec("COMMIT");
        });
        store->SetInt(IntKey{"highscore"}, value);
        release.join();
        return held;
    };
    // A moment: retried while the machine kept the lock held too long.
    bool waitedOut = false;
    for (int32_t tries = 0; tries < 10 && !waitedOut; ++tries) {
        const auto held = writeWhileHeld(3, 100 + tries);
        if (held > std::chrono::milliseconds(12)) {
            store->flush(std::chrono::milliseconds(1000));  // a long hold may have been told: start again
            continue;
        }
        EXPECT_EQ(store->saveProblem(), PrefsStore::SaveProblem::None);
        EXPECT_FALSE(store->holdsBack());
        EXPECT_EQ(RawDb(dir_.path() / "prefs.sqlite3").scalar("SELECT value FROM prefs WHERE key='highscore'"),
                  std::to_string(100 + tries));
        waitedOut = true;
    }
    EXPECT_TRUE(waitedOut) << "the lock was never held for only a moment";
    // Long: told at once, the value held back.
    writeWhileHeld(400, 400);
    EXPECT_EQ(store->saveProblem(), PrefsStore::SaveProblem::Locked);
    EXPECT_TRUE(store->holdsBack());
    // Released, the held-back value is written with the next write.
    store->SetInt(IntKey{"coins"}, 5);
    EXPECT_EQ(store->saveProblem(), PrefsStore::SaveProblem::None);
    store.reset();
    EXPECT_EQ(open()->GetInt(IntKey{"highscore"}), 400);
}

// Frames in the log and frames already folded into the database, from the
// shared-memory index SQLite keeps next to it (the layout is part of SQLite's
// documented file format: mxFrame at byte 16, nBackfill at byte 96).
std::pair<uint32_t, uint32_t> logAndFolded(const fs::path& dir) {
    const std::string shm = readBytes(dir / "prefs.sqlite3-shm");
    if (shm.size() < 100) return {0, 0};
    uint32_t frames = 0, folded = 0;
    std::memcpy(&frames, shm.data() + 16, 4);
    std::memcpy(&folded, shm.data() + 96, 4);
    return {frames, folded};
}

TEST_F(PrefsFile, BackgroundCheckpointLetsTheLogStartAfresh) {
    auto store = open();
    // Past the background threshold (32 frames), below the one at which the
    // writer would fold the log itself (128).
    int32_t score = 0;
    for (; score < 100; ++score) store->SetInt(IntKey{"highscore"}, score);

    // Nothing but the background thread folds the log now; the deadline only
    // keeps a broken build from hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    auto [frames, folded] = logAndFolded(dir_.path());
    while (!(frames >= 100 && folded == frames) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::tie(frames, folded) = logAndFolded(dir_.path());
    }
    ASSERT_GE(frames, 100u);
    ASSERT_EQ(folded, frames);

    // Fully folded, the log is written again from its start instead of growing
    // (and a log longer than the size limit is cut back to it).
    const fs::path wal = dir_.path() / "prefs.sqlite3-wal";
    const uintmax_t size = fs::file_size(wal);
    for (int i = 0; i < 20; ++i) store->SetInt(IntKey{"highscore"}, ++score);
    EXPECT_LE(fs::file_size(wal), size);
    EXPECT_LE(fs::file_size(wal), 256u * 1024u);
    EXPECT_LE(logAndFolded(dir_.path()).first, 20u);
}

TEST_F(PrefsFile, WriteThatCannotBeSavedIsKeptAndSavedLater) {
    log_.setCapture(true);
    auto store = open();
    store->SetInt(IntKey{"coins"}, 100);
    store->SetInt(IntKey{"fuel"}, 1);
    {
        // Another program holding the file's write lock (after the store's
        // busy timeout) makes the write fail.
        RawDb other(dir_.file());
        other.exec("BEGIN IMMEDIATE");
        store->SetInt(IntKey{"coins"}, 900);
        EXPECT_EQ(store->GetInt(IntKey{"coins"}), 900);
        ASSERT_EQ(log_.captured().size(), 1u);
        EXPECT_NE(log_.captured()[0].find("coins"), std::string::npos) << log_.captured()[0];
        other.exec("ROLLBACK");
    }
    store->SetInt(IntKey{"fuel"}, 2);
    EXPECT_EQ(log_.captured().size(), 2u);
    store.reset();
    auto again = open();
    EXPECT_EQ(again->GetInt(IntKey{"coins"}), 900);
    EXPECT_EQ(again->GetInt(IntKey{"fuel"}), 2);
}

TEST_F(PrefsFile, OpenThrowsWhenTheFolderIsMissing) {
    const fs::path missing = dir_.path() / "no" / "such";
    try {
        PrefsStore::open(missing, log_);
        FAIL() << "open succeeded";
    } catch (const PrefsError& e) {
        EXPECT_NE(e.message.find(missing.string()), std::string::npos) << e.message;
    }
}

// Rows the game could not have written (a hand-edited file) are kept on disk.
TEST_F(PrefsFile, OddlyTypedRowsStayOnDiskAndReadAsAbsent) {
    {
        RawDb raw(dir_.file());
        raw.exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES('coins', 1.5), ('blob', x'00ff'), ('big', 4294967296),"
            "('level', 3), ('stage', 'moon'), (x'6c6576656c', 5);");
    }
    log_.setCapture(true);
    {
        auto store = open();
        EXPECT_EQ(store->all().size(), 2u);
        EXPECT_EQ(store->GetInt(IntKey{"level"}), 3);
        EXPECT_EQ(store->GetString(StringKey{"stage"}), "moon");
        for (const char* k : {"coins", "blob", "big"}) {
            EXPECT_TRUE(store->HasKey(IntKey(k))) << k;
            EXPECT_EQ(store->GetInt(IntKey(k), 9), 9) << k;
            EXPECT_EQ(store->GetString(StringKey(k)), "") << k;
        }
        EXPECT_EQ(log_.captured().size(), 4u);
        store->SetInt(IntKey{"big"}, 7);
    }
    RawDb raw(dir_.file());
    EXPECT_EQ(raw.scalar("SELECT typeof(value) || value FROM prefs WHERE key='coins'"), "real1.5");
    EXPECT_EQ(raw.scalar("SELECT hex(value) FROM prefs WHERE key='blob'"), "00FF");
    EXPECT_EQ(raw.scalar("SELECT value FROM prefs WHERE key='big'"), "7");
    EXPECT_EQ(raw.scalar("SELECT value FROM prefs WHERE key=x'6c6576656c'"), "5");
}

// ---------------------------------------------------------------------------
// The store under faults. Each row: what goes wrong while the game plays, what
// the player keeps and what they are told. In every row the game plays on with
// the new value in memory, and a write returns at once instead of waiting.

enum class Fault { DiskFull, LockedByAnotherProgram, ReadOnlyFile };

struct FaultRow {
    const char* name;
    Fault fault;
    bool clearsBeforeExit;         // the fault goes away while the game still runs
    PrefsStore::SaveProblem told;  // what saveProblem() says meanwhile
    const char* reason;            // in the log line and the exit message
    int32_t coinsOnDiskAtTheEnd;   // 100 was saved before the fault; the game then books 900
};

const FaultRow kFaultRows[] = {
    // Space comes back: the held-back balance is written by the retry timer.
    {"DiskFullThenSpaceAgain", Fault::DiskFull, true, PrefsStore::SaveProblem::DiskFull, "disk full", 900},
    // Still full at exit: the file keeps what was saved before, whole, and the
    // lost keys are named.
    {"DiskFullUntilExit", Fault::DiskFull, false, PrefsStore::SaveProblem::DiskFull, "disk full", 100},
    {"LockedThenReleased", Fault::LockedByAnotherProgram, true, PrefsStore::SaveProblem::Locked,
     "locked by another program", 900},
    {"LockedUntilExit", Fault::LockedByAnotherProgram, false, PrefsStore::SaveProblem::Locked,
     "locked by another program", 100},
    // Read-only from the start: told at once, before anything is lost.
    {"ReadOnlyFile", Fault::ReadOnlyFile, false, PrefsStore::SaveProblem::ReadOnly, "read-only", 100},
};

void PrintTo(const FaultRow& row, std::ostream* os) { *os << row.name; }

class PrefsFault : public ::testing::TestWithParam<FaultRow> {
protected:
    test::FaultVfs vfs_;
    TempDir dir_;
    Log log_{false};
};

TEST_P(PrefsFault, ThePlayerKeepsPlayingAndIsTold) {
    const FaultRow& row = GetParam();
    using Clock = std::chrono::steady_clock;
    {
        auto first = PrefsStore::open(dir_.path(), log_, test::FaultVfs::kName);
        first->SetInt(IntKey{"coins"}, 100);
        first->SetInt(IntKey{"highscore"}, 10);
    }
    log_.setCapture(true);
    test::FaultVfs::readOnlyFiles = row.fault == Fault::ReadOnlyFile;
    auto store = PrefsStore::open(dir_.path(), log_, test::FaultVfs::kName);
    EXPECT_EQ(store->GetInt(IntKey{"coins"}), 100);
    EXPECT_EQ(store->saveProblem() == PrefsStore::SaveProblem::ReadOnly, row.fault == Fault::ReadOnlyFile);

    std::optional<RawDb> other;
    if (row.fault == Fault::DiskFull) test::FaultVfs::diskFull = true;
    if (row.fault == Fault::LockedByAnotherProgram) {
        other.emplace(dir_.file());
        other->exec("BEGIN IMMEDIATE");
    }
    // The run books coins and a high score, several times.
    for (int32_t c = 300; c <= 900; c += 300) store->SetInt(IntKey{"coins"}, c);
    store->SetInt(IntKey{"highscore"}, 20);
    EXPECT_EQ(store->GetInt(IntKey{"coins"}), 900);
    EXPECT_EQ(store->saveProblem(), row.told);
    EXPECT_NE(store->saveProblemReason().find(row.reason), std::string::npos) << store->saveProblemReason();
    EXPECT_EQ(store->unsavedKeys(), (std::vector<std::string>{"coins", "highscore"}));
    // One line when saving stops working, not one per write.
    ASSERT_EQ(log_.captured().size(), 1u);
    EXPECT_NE(log_.captured()[0].find(row.reason), std::string::npos) << log_.captured()[0];

    if (row.clearsBeforeExit) {
        test::FaultVfs::diskFull = false;
        if (other) other->exec("ROLLBACK");
        other.reset();
        // Not before the retry interval has passed...
        store->retryIfDue(Clock::now());
        EXPECT_EQ(store->saveProblem(), row.told);
        // ...then on the timer, with no further write of the game's.
        store->retryIfDue(Clock::now() + PrefsStore::kRetryInterval);
        EXPECT_EQ(store->saveProblem(), PrefsStore::SaveProblem::None);
        EXPECT_TRUE(store->unsavedKeys().empty());
        EXPECT_EQ(log_.captured().size(), 2u);
    }
    const std::vector<std::string> lost = store->flush(std::chrono::milliseconds(20));
    if (row.clearsBeforeExit) {
        EXPECT_TRUE(lost.empty());
    } else {
        EXPECT_EQ(lost, (std::vector<std::string>{"coins", "highscore"}));
    }
    store.reset();
    if (other) other->exec("ROLLBACK");
    test::FaultVfs::diskFull = false;
    test::FaultVfs::readOnlyFiles = false;

    RawDb raw(dir_.file());
    EXPECT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.scalar("SELECT value FROM prefs WHERE key='coins'"), std::to_string(row.coinsOnDiskAtTheEnd));
    EXPECT_TRUE(movedAside(dir_.path()).empty()) << "a fault is never taken for damage";
}

INSTANTIATE_TEST_SUITE_P(Rows, PrefsFault, ::testing::ValuesIn(kFaultRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsFaultAtStart, NoSpaceForANewFileSaysDiskFull) {
    test::FaultVfs vfs;
    TempDir dir;
    Log log(false);
    test::FaultVfs::diskFull = true;
    try {
        PrefsStore::open(dir.path(), log, test::FaultVfs::kName);
        FAIL() << "open succeeded";
    } catch (const PrefsError& e) {
        EXPECT_NE(e.message.find("disk full"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("I/O"), std::string::npos) << e.message;
    }
}

TEST(PrefsStoredText, ATextWhereANumberBelongsReadsAsAbsentAndIsSaidOnce) {
    TempDir dir;
    {
        RawDb raw(dir.file());
        raw.exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES('coins', 'lots'), ('music', 'on'), ('level', 3);");
    }
    Log log(false);
    log.setCapture(true);
    auto store = PrefsStore::open(dir.path(), log);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(store->GetInt(IntKey{"coins"}), 0);
        EXPECT_EQ(store->GetInt(IntKey{"music"}, 1), 1);
        EXPECT_EQ(store->GetInt(IntKey{"level"}), 3);
    }
    ASSERT_EQ(log.captured().size(), 2u);
    EXPECT_NE(log.captured()[0].find("\"coins\""), std::string::npos) << log.captured()[0];
    EXPECT_NE(log.captured()[1].find("\"music\""), std::string::npos) << log.captured()[1];
    EXPECT_EQ(store->GetString(StringKey{"coins"}), "lots");  // left as it is until the game writes a number
}

TEST(PrefsStoredText, InvalidUtf8ComesBackByteForByte) {
    TempDir dir;
    const std::string bad("Jee\xffp\xc3(", 7);
    {
        RawDb raw(dir.file());
        raw.exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES('vehicle', CAST(x'4a6565ff70c328' AS TEXT));");
    }
    Log log(false);
    auto store = PrefsStore::open(dir.path(), log);
    EXPECT_EQ(store->GetString(StringKey{"vehicle"}), bad);
    store->SetString(StringKey{"stage"}, bad);
    store.reset();
    EXPECT_EQ(PrefsStore::open(dir.path(), log)->GetString(StringKey{"stage"}), bad);
}

// ---------------------------------------------------------------------------
// Unusable files are moved aside, never deleted or overwritten.

struct BadFile {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

void makeForeignDb(const fs::path& file, const std::string& sql) {
    RawDb raw(file);
    raw.exec(sql);
}

const BadFile kBadFiles[] = {
    {"Garbage", [](const fs::path& f) { writeBytes(f, std::string(5000, '\x5a') + "not sqlite"); }},
    {"ShortGarbage", [](const fs::path& f) { writeBytes(f, "{\"coins\": 5}"); }},
    {"OtherTable",
     [](const fs::path& f) {
         makeForeignDb(f, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('a', 1);");
     }},
    {"PrefsWithOtherColumns",
     [](const fs::path& f) { makeForeignDb(f, "CREATE TABLE prefs(id INTEGER PRIMARY KEY, name TEXT, data BLOB);"); }},
    {"DamagedPage",
     [](const fs::path& f) {
         makeForeignDb(f,
                       "PRAGMA page_size=1024;"
                       "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                       "INSERT INTO prefs SELECT 'key' || i, i FROM n;");
         std::string bytes = readBytes(f);
         ASSERT_GT(bytes.size(), 4096u);
         // Wreck the second and third pages (the table's root and a leaf).
         for (size_t i = 1024; i < 3072; ++i) bytes[i] = static_cast<char>(i * 7);
         writeBytes(f, bytes);
     }},
};

class PrefsBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(PrefsBadFile, IsMovedAsideIntactAndTheStoreStartsEmpty) {
    TempDir dir;
    GetParam().make(dir.file());
    const std::string original = readBytes(dir.file());
    ASSERT_FALSE(original.empty());

    Log log(false);
    log.setCapture(true);
    {
        auto store = PrefsStore::open(dir.path(), log);
        EXPECT_TRUE(store->all().empty());
        EXPECT_FALSE(store->HasKey(IntKey{"key1"}));
        store->SetInt(IntKey{"coins"}, 50000);
    }
    const auto moved = movedAside(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(readBytes(moved[0]), original);

    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].find(moved[0].string()), std::string::npos) << log.captured()[0];

    // The fresh file is a normal store from now on.
    log.clearCaptured();
    EXPECT_EQ(PrefsStore::open(dir.path(), log)->GetInt(IntKey{"coins"}), 50000);
    EXPECT_TRUE(log.captured().empty());
    EXPECT_EQ(movedAside(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsBadFileLog, UnfoldedLogMovesWithItsDatabase) {
    TempDir dir;
    {
        RawDb raw(dir.file());
        sqlite3_db_config(raw.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        raw.exec("PRAGMA journal_mode=WAL; CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('hi');");
    }
    const fs::path wal = dir.path() / "prefs.sqlite3-wal";
    ASSERT_TRUE(fs::exists(wal));
    const std::string dbBytes = readBytes(dir.file());
    const std::string walBytes = readBytes(wal);

    Log log(false);
    EXPECT_TRUE(PrefsStore::open(dir.path(), log)->all().empty());

    const auto moved = movedAside(dir.path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(readBytes(moved[0]), dbBytes);
    fs::path movedWal = moved[0];
    movedWal += "-wal";
    EXPECT_EQ(readBytes(movedWal), walBytes);
    RawDb check(moved[0]);
    EXPECT_EQ(check.scalar("SELECT t FROM notes"), "hi");
}

TEST(PrefsBadFileName, TakenNamesAreNotOverwritten) {
    TempDir dir;
    // Whatever second the store's stamp falls on, its plain name is taken.
    std::vector<fs::path> sentinels;
    const std::time_t now = std::time(nullptr);
    for (int s = 0; s < 3; ++s) {
        const std::time_t t = now + s;
        std::tm tm{};
        gmtime_r(&t, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
        sentinels.push_back(dir.path() / ("prefs.sqlite3.corrupt-" + std::string(stamp)));
        writeBytes(sentinels.back(), "sentinel " + std::to_string(s));
    }
    Log log(false);
    for (int round = 0; round < 2; ++round) {
        writeBytes(dir.file(), "garbage " + std::to_string(round));
        PrefsStore::open(dir.path(), log);
    }
    for (int s = 0; s < 3; ++s) EXPECT_EQ(readBytes(sentinels[s]), "sentinel " + std::to_string(s));

    std::vector<std::string> contents;
    for (const auto& p : movedAside(dir.path())) contents.push_back(readBytes(p));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1", "sentinel 0", "sentinel 1", "sentinel 2"}));
}

// ---------------------------------------------------------------------------
// A kill -9 in the middle of writing costs nothing that was acknowledged.

TEST(PrefsKill, AcknowledgedWritesSurviveSigkill) {
    for (int killAfter : {700, 2500, 6000}) {
        TempDir dir;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Log log(false);
            try {
                auto store = PrefsStore::open(dir.path(), log);
                for (int32_t i = 0;; ++i) {
                    store->SetInt(IntKey(numberedKey(i)), i);
                    store->SetString(StringKey{"latest"}, std::to_string(i));
                    if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
                }
            } catch (...) {
                _exit(2);
            }
        }
        close(fds[1]);
        int32_t acked = -1, got;
        while (acked + 1 < killAfter && read(fds[0], &got, sizeof got) == sizeof got) acked = got;
        kill(pid, SIGKILL);
        // Acknowledgements already in the pipe count too.
        while (read(fds[0], &got, sizeof got) == sizeof got) acked = got;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ASSERT_GE(acked + 1, killAfter);

        {
            RawDb raw(dir.file());
            EXPECT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
        }
        Log log(false);
        log.setCapture(true);
        auto store = PrefsStore::open(dir.path(), log);
        EXPECT_TRUE(log.captured().empty());
        int missing = 0;
        for (int32_t i = 0; i <= acked; ++i) {
            if (store->GetInt(IntKey(numberedKey(i)), -1) != i) ++missing;
        }
        EXPECT_EQ(missing, 0) << "of " << acked + 1;
        // The write after the last acknowledgement may or may not have landed.
        const std::string latest = store->GetString(StringKey{"latest"});
        EXPECT_TRUE(latest == std::to_string(acked) || latest == std::to_string(acked + 1)) << latest;
    }
}

}  // namespace
}  // namespace rl
