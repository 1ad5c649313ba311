// What the game writes to the console: a normal run says nothing; the
// diagnostic log goes to --log FILE or, with --verbose, to stderr; what the
// player must read still reaches stderr.

#include <gtest/gtest.h>

#include <algorithm>

#include "run_binary.hpp"

namespace rl {
namespace {

using test::runRidgeline;
using test::TempDir;

// A run in which the needle moves every frame and the stored vehicle is read.
std::vector<std::string> drivingRun(const TempDir& dir, std::vector<std::string> more = {}) {
    std::vector<std::string> args{
        "--headless", "--data-dir", (dir / "data").string(), "--scene", "Gameplay", "--frames", "120", "--seed",
        "3",          "--autopilot"};
    // The extra options follow the common ones, so each test varies only what it names, while
    // scene, seed and length stay the same.
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(Console, ANormalRunIsQuiet) {
    TempDir dir;
    const auto r = runRidgeline(drivingRun(dir), dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
}

TEST(Console, TheDiagnosticLogGoesToTheLogFileOrWithVerboseToStderr) {
    TempDir dir;
    const auto logged = runRidgeline(drivingRun(dir, {"--log", (dir / "game.log").string()}), dir);
    ASSERT_EQ(logged.exitCode, 0) << logged.err;
    EXPECT_EQ(logged.err, "");
    const std::string log = test::readFile(dir / "game.log");
    EXPECT_NE(log.find("jeep\n"), std::string::npos) << "the stored vehicle id";
    int lines = 0;
    for (char c : log) lines += c == '\n';
    // The run is 120 frames long, so one angle a frame gives about 120 lines. Asking for 100
    // leaves some slack, yet a handful of start-up messages cannot reach it.
    EXPECT_GE(lines, 100) << "a needle angle every frame";

    const auto verbose = runRidgeline(drivingRun(dir, {"--verbose"}), dir);
    ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
    EXPECT_NE(verbose.err.find("jeep\n"), std::string::npos);
    EXPECT_GE(std::count(verbose.err.begin(), verbose.err.end(), '\n'), 100);
}

TEST(Console, ASaveMovedAsideIsStillSaidOnStderr) {
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    // 4096 letters x are no SQLite database, since a real one starts with the text "SQLite format
    // 3". The file has to be in place before the game starts, hence the folder made by hand.
    test::writeFile(dir / "data" / "prefs.sqlite3", std::string(4096, 'x'));
    const auto r = runRidgeline(drivingRun(dir, {"--log", (dir / "game.log").string()}), dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("moved it to"), std::string::npos) << r.err;
    // With --log the diagnostics go to the file, so the notice must be the one line on stderr. A
    // second newline would mean that log text leaked there or that the notice was repeated.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(test::readFile(dir / "game.log").find("moved it to"), std::string::npos);
}

TEST(Console, HelpListsTheLogAndAdOptions) {
    TempDir dir;
    const auto r = runRidgeline({"--help"}, dir);
    ASSERT_EQ(r.exitCode, 0);
    for (const char* opt : {"--log", "--verbose", "--ad-fill", "--ad-load-seconds"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

TEST(Console, ALogFileThatCannotBeWrittenIsAUsageError) {
    TempDir dir;
    // Nothing creates the folders no/such/folder, so game.log cannot be opened there.
    const auto r =
        runRidgeline(drivingRun(dir, {"--log", (dir / "no" / "such" / "folder" / "game.log").string()}), dir);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("log file"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "stopped before anything was written";
}

}  // namespace
}  // namespace rl
