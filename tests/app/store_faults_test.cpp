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

// A long headless run that collects coins until it is stopped.
std::vector<std::string> endlessRun(const fs::path& data, const fs::path& report) {
    return {"--headless", "--scene", "Gameplay", "--autopilot", "--seed", "3", "--frames", "1000000000",
            "--data-dir", data.string(), "--report", report.string()};
}

// The coin balance in the file itself, as the next start would read it.
int storedCoins(const fs::path& data) {
    sqlite3* db = nullptr;
    int coins = -1;
    if (sqlite3_open_v2((data / "prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key='coins'", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            coins = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return coins;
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

    auto second = runRidgeline({"--headless", "--frames", "5", "--data-dir", data.string(), "--report",
                                (io / "second.json").string()},
                               io);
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
