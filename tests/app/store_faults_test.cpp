// The store under faults, from outside: the built game run as a player would
// start it, with the fault made for real. Each test is a row of the table:
// what goes wrong, what the player keeps and what they are told.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "run_binary.hpp"

namespace rl {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runRidgeline;
using test::TempDir;

// A game left running in the background (stdout and stderr to files).
class Background {
public:
    Background(const std::vector<std::string>& args, const TempDir& io, const std::string& tag) {
        err_ = io / (tag + "-stderr.txt");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> all{RIDGELINE_BINARY};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, RIDGELINE_BINARY, &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~Background() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    pid_t pid() const { return pid_; }
    // Waits until the game has its store open (the write-ahead log exists
    // while it runs) and a moment more, so that it is in its frames.
    bool waitUntilPlaying(const fs::path& dataDir) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(dataDir / "prefs.sqlite3-wal")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Sends `sig` and returns the exit code (128 + signal when killed by one).
    int stop(int sig) {
        kill(pid_, sig);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string err() const { return readFile(err_); }

private:
    pid_t pid_ = -1;
    fs::path err_;
};

// Runs `script` under sh in a mount namespace of its own, so it can mount a
// small tmpfs (a disk that fills) or a read-only file without touching the
// machine; its mounts vanish with it. $1 is the game, $2.. are `args`. Exit
// code 77 means the namespace could not be had (the row is then skipped).
test::RunResult runWithOwnMounts(const std::string& script, const std::vector<std::string>& args, const TempDir& io) {
    const std::string outFile = (io / "ns-stdout.txt").string();
    const std::string errFile = (io / "ns-stderr.txt").string();
    // As root a mount namespace is enough; otherwise a user namespace gives
    // the right to mount in it.
    std::vector<std::string> all{"unshare", geteuid() == 0 ? "-m" : "-rm", "sh", "-c", script, "sh", RIDGELINE_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    test::RunResult r;
    pid_t pid = 0;
    if (posix_spawnp(&pid, "unshare", &fa, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else {
        r.exitCode = 77;
    }
    posix_spawn_file_actions_destroy(&fa);
    r.out = readFile(outFile);
    r.err = readFile(errFile);
    return r;
}

bool ownMountsAvailable(const TempDir& io) {
    static const bool ok = [&] {
        const auto r = runWithOwnMounts("mkdir -p \"$2\" && mount -t tmpfs -o size=64k tmpfs \"$2\" || exit 77",
                                        {(io / "probe").string()}, io);
        return r.exitCode == 0;
    }();
    return ok;
}

// The texts the save notice shows in a report, or "" when it is hidden.
std::string noticeIn(const nlohmann::json& report) {
    std::string out;
    for (const auto& e : report["showing"])
        if (e["path"].get<std::string>().rfind("SaveNotice/", 0) == 0 && e.contains("text"))
            out += e["text"].get<std::string>() + "|";
    return out;
}

// A long headless run that collects coins until it is stopped.
std::vector<std::string> endlessRun(const fs::path& data, const fs::path& report) {
    return {"--headless", "--scene",    "Gameplay",   "--autopilot", "--seed",   "3",
            "--frames",   "1000000000", "--data-dir", data.string(), "--report", report.string()};
}

// The coin balance in a store file itself, as the next start would read it;
// -1 when the file is not whole.
int storedCoinsInFile(const fs::path& file) {
    sqlite3* db = nullptr;
    int coins = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        const bool whole = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
                           sqlite3_step(check) == SQLITE_ROW &&
                           std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        if (!whole) {
            sqlite3_close(db);
            return -1;
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key='coins'", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            coins = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return coins;
}

int storedCoins(const fs::path& data) { return storedCoinsInFile(data / "prefs.sqlite3"); }

// A run that collects coins and sets a high score within its 2000 frames.
std::vector<std::string> shortRun(const fs::path& data, const fs::path& report) {
    return {"--headless", "--scene", "Gameplay",   "--autopilot", "--seed",   "3",
            "--frames",   "2000",    "--data-dir", data.string(), "--report", report.string()};
}

// A store as a first start leaves it (coins 50000).
void firstStart(const fs::path& data, const TempDir& io) {
    ASSERT_EQ(runRidgeline({"--headless", "--frames", "1", "--data-dir", data.string()}, io).exitCode, 0);
}

// --- a read-only save, a full disk, another program holding the file

// Told at once, plays on; what it wins is lost at exit, said on stderr with 7.
// The file keeps what it held.
TEST(StoreFaults, AReadOnlySaveIsToldOnScreenAndWhatIsWonIsNamedAtExit) {
    TempDir io;
    if (!ownMountsAvailable(io)) GTEST_SKIP() << "no mount namespace here (unshare)";
    const auto data = io / "data";
    firstStart(data, io);
    // $2 is the data folder, the game's own arguments follow.
    const std::string readOnly =
        "B=\"$1\"; D=\"$2\"; shift 2; mount --bind -o ro \"$D/prefs.sqlite3\" \"$D/prefs.sqlite3\" || exit 77\n"
        "exec \"$B\" \"$@\"";
    // In the menu nothing changes, so nothing is lost: told, and a normal end.
    auto menu = runWithOwnMounts(readOnly,
                                 {data.string(), "--headless", "--scene", "MainMenu", "--frames", "30", "--data-dir",
                                  data.string(), "--report", (io / "menu.json").string()},
                                 io);
    ASSERT_NE(menu.exitCode, 77) << menu.err;
    EXPECT_EQ(menu.exitCode, 0) << menu.err;
    EXPECT_EQ(noticeIn(test::readReport(io / "menu.json")), "PROGRESS CANNOT BE SAVED|THE SAVE FILE IS READ-ONLY|");

    std::vector<std::string> args{data.string()};
    for (const auto& a : shortRun(data, io / "run.json")) args.push_back(a);
    auto run = runWithOwnMounts(readOnly, args, io);
    EXPECT_EQ(run.exitCode, 7) << run.err;
    EXPECT_NE(run.err.find("read-only"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("coins"), std::string::npos) << run.err;
    const auto report = test::readReport(io / "run.json");
    EXPECT_EQ(noticeIn(report), "PROGRESS CANNOT BE SAVED|THE SAVE FILE IS READ-ONLY|");
    EXPECT_GT(report["prefs"]["coins"].get<int>(), 50000) << "the run was played with its coins";
    EXPECT_EQ(storedCoins(data), 50000);
}

// Space for the store's index but not for one more page: the first write of
// the run fails. The player is told in the run and on stderr at exit (7); the
// file stays whole with what it held.
TEST(StoreFaults, AFullDiskDuringARunIsToldAndTheFileKeepsWhatItHeld) {
    TempDir io;
    if (!ownMountsAvailable(io)) GTEST_SKIP() << "no mount namespace here (unshare)";
    const auto data = io / "data";
    const auto copy = io / "after.sqlite3";
    auto r = runWithOwnMounts(
        "D=\"$2\"; mkdir -p \"$D\" && mount -t tmpfs -o size=256k tmpfs \"$D\" || exit 77\n"
        "\"$1\" --headless --frames 1 --data-dir \"$D\" || exit 70\n"
        "free=$(df -k --output=avail \"$D\" | tail -1)\n"
        "dd if=/dev/zero of=\"$D/filler\" bs=1k count=$((free - 36)) 2>/dev/null\n"
        "\"$1\" --headless --scene Gameplay --autopilot --seed 3 --frames 2000 --data-dir \"$D\" --report \"$3\"\n"
        "rc=$?; cp \"$D/prefs.sqlite3\" \"$4\"; exit $rc",
        {data.string(), (io / "run.json").string(), copy.string()}, io);
    ASSERT_NE(r.exitCode, 77) << r.err;
    EXPECT_EQ(r.exitCode, 7) << r.err;
    EXPECT_NE(r.err.find("disk full"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("I/O"), std::string::npos) << r.err;
    const auto report = test::readReport(io / "run.json");
    EXPECT_EQ(noticeIn(report), "PROGRESS CANNOT BE SAVED|THE DISK IS FULL|");
    EXPECT_GT(report["prefs"]["coins"].get<int>(), 50000);
    EXPECT_EQ(storedCoinsInFile(copy), 50000) << "whole, with the balance from before the disk filled";
}

TEST(StoreFaults, NoSpaceAtStartSaysDiskFull) {
    TempDir io;
    if (!ownMountsAvailable(io)) GTEST_SKIP() << "no mount namespace here (unshare)";
    auto r = runWithOwnMounts(
        "D=\"$2\"; mkdir -p \"$D\" && mount -t tmpfs -o size=256k tmpfs \"$D\" || exit 77\n"
        "\"$1\" --headless --frames 1 --data-dir \"$D\" || exit 70\n"
        "dd if=/dev/zero of=\"$D/filler\" bs=4k 2>/dev/null\n"
        "exec \"$1\" --headless --frames 1 --data-dir \"$D\"",
        {(io / "data").string()}, io);
    ASSERT_NE(r.exitCode, 77) << r.err;
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_NE(r.err.find("disk full"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("I/O"), std::string::npos) << r.err;
}

// Another program holds the file's write lock for the whole run: no write
// waits for it (2000 frames with a high score written on most of them would
// take half an hour at a second each), the player is told, and at exit the
// game waits a second more, then names what is lost.
TEST(StoreFaults, ASaveLockedByAnotherProgramNeverHoldsTheGameUp) {
    TempDir io;
    const auto data = io / "data";
    firstStart(data, io);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto r = runRidgeline(shortRun(data, io / "run.json"), io);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.exitCode, 7) << r.err;
    EXPECT_NE(r.err.find("locked by another program"), std::string::npos) << r.err;
    const auto report = test::readReport(io / "run.json");
    EXPECT_EQ(noticeIn(report), "PROGRESS CANNOT BE SAVED|ANOTHER PROGRAM HOLDS THE SAVE FILE|");
    EXPECT_EQ(storedCoins(data), 50000);

    // The lock gone, the next run saves as usual.
    auto again = runRidgeline(shortRun(data, io / "again.json"), io);
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(storedCoins(data), test::readReport(io / "again.json")["prefs"]["coins"].get<int>());
}

// --- out-of-range and mistyped stored values

void setStored(const fs::path& data, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A run with upgrade levels of 99, 2^31-1 and -2^31 is the very run of one
// with 14, 14 and 0, frame for frame; the stored values stay as they are.
TEST(StoreFaults, UpgradeLevelsOutOfRangeDriveAsTheNearestEndOfTheRange) {
    TempDir io;
    std::string runs[2];
    const int64_t levels[2][3] = {{99, 2147483647, -2147483648LL}, {14, 14, 0}};
    for (int i = 0; i < 2; ++i) {
        const auto data = io / ("data" + std::to_string(i));
        firstStart(data, io);
        const char* keys[3] = {"fuel", "engine", "wheel"};
        for (int k = 0; k < 3; ++k)
            setStored(data,
                      "UPDATE prefs SET value = " + std::to_string(levels[i][k]) + " WHERE key = '" + keys[k] + "'");
        test::writeFile(io / "s.txt", "0 hold accelerator\n");
        auto r =
            runRidgeline({"--headless", "--scene", "Gameplay", "--seed", "5", "--frames", "900", "--script",
                          (io / "s.txt").string(), "--data-dir", data.string(), "--report", (io / "r.json").string()},
                         io);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        auto j = test::readReport(io / "r.json");
        if (i == 0) {
            EXPECT_EQ(j["prefs"]["fuel"], 99);
            EXPECT_EQ(j["prefs"]["engine"], 2147483647);
            EXPECT_EQ(j["prefs"]["wheel"], -2147483648LL);
            EXPECT_LT(j["run"]["fuel"].get<double>(), 100.0) << "the tank burns, it does not fill";
            EXPECT_GT(j["player"]["x"].get<double>(), 20.0) << "the vehicle drives forward";
        }
        runs[i] = j["player"].dump() + j["run"].dump();
    }
    EXPECT_EQ(runs[0], runs[1]);
}

// Said once in the log however often it is read; it reads as 0.
TEST(StoreFaults, ATextWhereANumberBelongsIsSaidOnceInTheLog) {
    TempDir io;
    const auto data = io / "data";
    firstStart(data, io);
    setStored(data, "UPDATE prefs SET value = 'lots' WHERE key = 'coins'");
    auto r = runRidgeline({"--headless", "--scene", "MainMenu", "--frames", "120", "--data-dir", data.string(),
                           "--report", (io / "r.json").string(), "--log", (io / "log.txt").string()},
                          io);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string log = readFile(io / "log.txt");
    size_t said = 0;
    for (size_t at = 0; (at = log.find("holds a text where a number belongs", at)) != std::string::npos; ++at) ++said;
    EXPECT_EQ(said, 1u) << log;
    EXPECT_NE(log.find("\"coins\""), std::string::npos) << log;
    EXPECT_EQ(test::readReport(io / "r.json")["prefs"]["coins"], "lots");
}

// --- stopped from outside

TEST(StoreFaults, TermAndInterruptEndAHeadlessRunWithTheStoreFlushedAndTheReportWritten) {
    for (int sig : {SIGTERM, SIGINT}) {
        TempDir io;
        const auto data = io / "data";
        Background game(endlessRun(data, io / "report.json"), io, "game");
        ASSERT_TRUE(game.waitUntilPlaying(data)) << game.err();
        EXPECT_EQ(game.stop(sig), 0) << sig << ": " << game.err();
        const auto report = test::readReport(io / "report.json");
        EXPECT_GT(report["frames"].get<uint64_t>(), 0u);
        EXPECT_EQ(report["scene"], "Gameplay");
        const int coins = report["prefs"]["coins"].get<int>();
        EXPECT_GT(coins, 50000) << "coins were collected";
        EXPECT_EQ(storedCoins(data), coins) << "every coin is on disk";
    }
}

// --- a second process

TEST(StoreFaults, ASecondGameOnTheFolderIsToldItIsInUseAndTheFirstKeepsEverything) {
    TempDir io;
    const auto data = io / "data";
    Background first(endlessRun(data, io / "first.json"), io, "first");
    ASSERT_TRUE(first.waitUntilPlaying(data)) << first.err();

    auto second = runRidgeline(
        {"--headless", "--frames", "5", "--data-dir", data.string(), "--report", (io / "second.json").string()}, io);
    EXPECT_EQ(second.exitCode, 6) << second.err;
    EXPECT_NE(second.err.find("in use by another running game"), std::string::npos) << second.err;
    EXPECT_NE(second.err.find("process " + std::to_string(first.pid())), std::string::npos) << second.err;
    EXPECT_FALSE(fs::exists(io / "second.json")) << "the second game stops before its first frame";

    EXPECT_EQ(first.stop(SIGTERM), 0) << first.err();
    const auto report = test::readReport(io / "first.json");
    const int coins = report["prefs"]["coins"].get<int>();
    EXPECT_GT(coins, 50000);
    EXPECT_EQ(storedCoins(data), coins) << "the first game's coins are all kept";
}

TEST(StoreFaults, AGameKilledOutrightLeavesNoLockThatBlocksTheNextStart) {
    TempDir io;
    const auto data = io / "data";
    Background killed(endlessRun(data, io / "killed.json"), io, "killed");
    ASSERT_TRUE(killed.waitUntilPlaying(data)) << killed.err();
    EXPECT_EQ(killed.stop(SIGKILL), 128 + SIGKILL);
    ASSERT_TRUE(fs::exists(data / "ridgeline.lock"));

    auto next = runRidgeline({"--headless", "--frames", "5", "--data-dir", data.string()}, io);
    EXPECT_EQ(next.exitCode, 0) << next.err;
}

}  // namespace
}  // namespace rl
