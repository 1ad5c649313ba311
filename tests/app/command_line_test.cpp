/*
 * Runs the game binary with chosen arguments, scripts and environment, and judges it from outside
 * by its exit code, its error text and the JSON report it leaves. Each test works in a temporary
 * folder of its own, which holds the script, the data folder and the report. The exit codes
 * separate the stages of failure: 2 for arguments or a script refused before any frame, 3 for a
 * script command that found nothing to act on while running, 4 for an unusable data folder. Script
 * tests count in frames from 0, at 60 to the game second when headless. Environment variables are
 * set around a single run and put back before the first assertion that could leave the test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include "run_binary.hpp"

namespace rl {
namespace {

using test::runRidgeline;
using test::TempDir;

// Counts newline characters, so a last line without one is not counted and an empty text gives 0.
int lineCount(const std::string& s) {
    int n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

TEST(CommandLine, HelpAndVersionExitZero) {
    TempDir io;
    auto help = runRidgeline({"--help"}, io);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* opt : {"--data-dir", "--scene", "--headless", "--frames", "--seconds", "--seed", "--script",
                            "--report", "--screenshot", "--window", "--mute", "--autopilot", "--benchmark"})
        EXPECT_NE(help.out.find(opt), std::string::npos) << opt;
    auto version = runRidgeline({"--version"}, io);
    EXPECT_EQ(version.exitCode, 0);
    // With a start position of 0, rfind can match only at the very beginning, so this is a "starts
    // with" test.
    EXPECT_EQ(version.out.rfind("ridgeline ", 0), 0u);
}

TEST(CommandLine, UsageErrorsExitTwoWithOneLineAndAHint) {
    TempDir io;
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // 18446744073709551616 is 2^64, one more than an unsigned 64-bit number holds, and 1e400 is
    // beyond the range of a double (about 1.8e308). The 400 nines also make a value far too long
    // to be echoed within the line limit checked below.
    const std::vector<Case> cases{
        {{"--no-such-option"}, "--no-such-option"},
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--seconds"}, "--seconds"},
        {{"--window", "big"}, "--window"},
        {{"--headless", "--scene", "Nowhere"}, "Nowhere"},
        {{"--headless", "--script", "/no/such/script.txt"}, "script"},
        // Values that would run for ever or wrap around.
        {{"--headless", "--seconds", "nan"}, "--seconds"},
        {{"--headless", "--seconds", "inf"}, "--seconds"},
        {{"--headless", "--seconds", "-1"}, "--seconds"},
        {{"--headless", "--seconds", "0"}, "--seconds"},
        {{"--headless", "--seconds", "1e400"}, "--seconds"},
        {{"--headless", "--seed", "-1"}, "--seed"},
        {{"--headless", "--seed", "18446744073709551616"}, "--seed"},
        {{"--headless", "--seed", "0x10"}, "--seed"},
        {{"--headless", "--frames", "18446744073709551616"}, "--frames"},
        {{"--headless", "--frames", "1e3"}, "--frames"},
        {{"--headless", "--screenshot-frame", "-1"}, "--screenshot-frame"},
        {{"--headless", "--frames", std::string(400, '9')}, "--frames"},
        // A benchmark with no end would run for ever.
        {{"--headless", "--benchmark"}, "--benchmark"},
    };
    for (const Case& c : cases) {
        auto r = runRidgeline(c.args, io);
        EXPECT_EQ(r.exitCode, 2) << c.args.back();
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
        // Two newlines at most: one for the error, one for the hint that names --help.
        EXPECT_LE(lineCount(r.err), 2) << r.err;
        // Short lines: no bound printed in three hundred digits, no value echoed whole.
        for (size_t from = 0, nl; (nl = r.err.find('\n', from)) != std::string::npos; from = nl + 1)
            EXPECT_LE(nl - from, 120u) << r.err;
    }
}

// 18446744073709551615 is 2^64 - 1, the neighbour of the value refused above, so the two tests
// together pin the limit exactly. The screenshot frame lies far beyond the two frames asked for,
// so accepting it must not lengthen the run.
TEST(CommandLine, TheLargestNumbersAreAccepted) {
    TempDir io;
    auto r = runRidgeline({"--headless", "--frames", "2", "--seed", "18446744073709551615", "--screenshot-frame",
                           "18446744073709551615", "--seconds", "0.5", "--data-dir", (io / "d").string()},
                          io);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(CommandLine, UnusableDataFolderExitsFourAndWritesNothing) {
    TempDir io;
    test::writeFile(io / "a-file", "not a folder");
    // The data path leads through a regular file, so the folder cannot be created whoever runs the
    // test; a folder with its permissions removed would not stop root.
    auto r = runRidgeline({"--headless", "--frames", "2", "--data-dir", (io / "a-file" / "data").string(), "--report",
                           (io / "report.json").string()},
                          io);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_NE(r.err.find((io / "a-file" / "data").string()), std::string::npos) << r.err;
    // The report's own folder is writable, so a missing report means the program stopped early,
    // not that writing it failed.
    EXPECT_FALSE(std::filesystem::exists(io / "report.json"));
}

TEST(CommandLine, FirstRunStoresTheDefaultsAndReportsThem) {
    TempDir io;
    const auto data = io / "data";
    const auto report = io / "report.json";
    auto r =
        runRidgeline({"--headless", "--frames", "5", "--data-dir", data.string(), "--report", report.string()}, io);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite3"));
    auto j = test::readReport(report);
    EXPECT_EQ(j["frames"], 5);
    EXPECT_EQ(j["scene"], "Splash");
    // Headless frames have a fixed length of 1/60 s, so five make 0.0833 s however fast the
    // machine is.
    EXPECT_NEAR(j["game_seconds"].get<double>(), 5.0 / 60, 1e-3);
    EXPECT_EQ(j["time_scale"], 1.0);
    // The count covers the whole set of stored defaults, so adding or dropping one means changing
    // this number too.
    EXPECT_EQ(j["prefs"].size(), 25u);
    EXPECT_EQ(j["prefs"]["coins"], 50000);
    EXPECT_EQ(j["prefs"]["vehicle"], "jeep");
    EXPECT_EQ(j["prefs"]["stage"], "hills");
    // The splash scene has neither a vehicle nor a run, and the report says so with null; in
    // Gameplay both are objects.
    EXPECT_TRUE(j["player"].is_null());
    EXPECT_TRUE(j["run"].is_null());
    EXPECT_TRUE(j["showing"].is_array());
}

TEST(CommandLine, EnvironmentChoosesTheDataFolderWhenNoOptionDoes) {
    TempDir io;
    const auto data = io / "from-env";
    setenv("RIDGELINE_DATA_DIR", data.c_str(), 1);
    auto r = runRidgeline({"--headless", "--frames", "1"}, io);
    // Unset before the assertion, because a failing ASSERT returns at once and would leave the
    // variable to later tests in this process.
    unsetenv("RIDGELINE_DATA_DIR");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite3"));
}

// --- scripts

TEST(Script, MalformedLinesExitTwoBeforeTheFirstFrameNamingTheLine) {
    TempDir io;
    struct Case {
        const char* text;
        const char* says;
    };
    for (Case c : {Case{"0 hold accelerator\n1 jump\n", ":2:"},
                   {"# a comment\n\nx hold brake\n", ":3:"},
                   {"5 quit\n3 quit\n", ":2:"},
                   {"0 key down enter\n", ":1:"},
                   {"0 hold\n", ":1:"},
                   {"0 ad maybe\n", ":1:"},
                   {"0 click\n", ":1:"},
                   {"7\n", ":1:"}}) {
        test::writeFile(io / "s.txt", c.text);
        auto r = runRidgeline({"--headless", "--frames", "10", "--data-dir", (io / "d").string(), "--script",
                               (io / "s.txt").string(), "--report", (io / "r.json").string()},
                              io);
        EXPECT_EQ(r.exitCode, 2) << c.text;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(io / "r.json")) << "no frame ran, so no report";
    }
}

TEST(Script, OnlyARegularFileOfBoundedSizeIsAScript) {
    TempDir io;
    const auto fifo = io / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // (16 << 20) + 1 is 16,777,217 bytes, a single byte over the limit.
    test::writeFile(io / "huge.txt", std::string((16u << 20) + 1, '#'));
    struct Case {
        std::string file;
        const char* says;
    };
    // /dev/zero would eat memory without end, a FIFO block the start for ever.
    for (const Case& c : {Case{"/dev/zero", "not a regular file"}, Case{fifo.string(), "not a regular file"},
                          Case{(io / "huge.txt").string(), "larger than 16 MiB"}}) {
        auto r = runRidgeline({"--headless", "--frames", "10", "--data-dir", (io / "d").string(), "--script", c.file,
                               "--report", (io / "r.json").string()},
                              io);
        EXPECT_EQ(r.exitCode, 2) << c.file;
        EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Exactly one line here, without the second line that a usage error may add.
        EXPECT_EQ(lineCount(r.err), 1) << r.err;
        EXPECT_FALSE(std::filesystem::exists(io / "r.json"));
    }
}

TEST(Script, ACommandWithNothingToActOnExitsThreeAndStillReports) {
    TempDir io;
    // These lines are well formed, so they pass the parser and fail only when their frame comes:
    // the run starts at the splash, where there is no such handler, no pedal and no ad.
    for (const char* text : {"3 click OnNoSuchHandler\n", "2 hold accelerator\n", "0 ad watch\n"}) {
        test::writeFile(io / "s.txt", text);
        // The passes share one report path; a file left from the pass before would satisfy the
        // existence check below.
        std::filesystem::remove(io / "r.json");
        auto r = runRidgeline({"--headless", "--frames", "10", "--data-dir", (io / "d").string(), "--script",
                               (io / "s.txt").string(), "--report", (io / "r.json").string()},
                              io);
        EXPECT_EQ(r.exitCode, 3) << text;
        EXPECT_NE(r.err.find("s.txt:1:"), std::string::npos) << r.err;
        ASSERT_TRUE(std::filesystem::exists(io / "r.json")) << text;
    }
}

TEST(Script, SplashTapWorksOnlyAfterTheContinueControlShows) {
    TempDir io;
    const auto run = [&](const char* text) {
        test::writeFile(io / "s.txt", text);
        return runRidgeline({"--headless", "--frames", "400", "--data-dir", (io / "d").string(), "--script",
                             (io / "s.txt").string(), "--report", (io / "r.json").string()},
                            io);
    };
    // Three seconds are 180 frames; the control shows at the end of frame 180.
    auto early = run("60 click OnTap\n");
    EXPECT_EQ(early.exitCode, 3) << early.err;
    // A frame's commands act before the control appears at that frame's end, so a click in frame
    // 180 is still too early and 181 is the first that works.
    auto edge = run("180 click OnTap\n");
    EXPECT_EQ(edge.exitCode, 3) << edge.err;
    auto late = run("181 click OnTap\n300 quit\n");
    ASSERT_EQ(late.exitCode, 0) << late.err;
    auto j = test::readReport(io / "r.json");
    EXPECT_EQ(j["scene"], "MainMenu");
    EXPECT_EQ(j["frames"], 301);  // quit ends the run after its frame
}

TEST(Script, SameSeedAndScriptGiveTheSameReport) {
    TempDir io;
    test::writeFile(io / "s.txt", "200 click OnTap\n260 quit\n");
    std::string reports[2];
    for (auto& rep : reports) {
        // A run saves to its data folder, so the second one must begin without it to start from
        // the same state.
        std::filesystem::remove_all(io / "d");
        auto r = runRidgeline({"--headless", "--seed", "7", "--data-dir", (io / "d").string(), "--script",
                               (io / "s.txt").string(), "--report", (io / "r.json").string()},
                              io);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        rep = test::readFile(io / "r.json");
    }
    // Compared as raw text, so anything in the report that changes between runs, such as a
    // wall-clock time, would fail this.
    EXPECT_EQ(reports[0], reports[1]);
}

}  // namespace
}  // namespace rl

namespace rl {
namespace {

TEST(Script, HoldingTheAcceleratorForFiveSecondsDrivesTheJeepOver30Metres) {
    TempDir io;
    // 300 frames of holding are five seconds. The run has 301 frames, 0 to 300, so that the
    // release in frame 300 is still carried out.
    test::writeFile(io / "s.txt", "0 hold accelerator\n300 release accelerator\n");
    auto r = runRidgeline({"--headless", "--scene", "Gameplay", "--frames", "301", "--data-dir", (io / "d").string(),
                           "--script", (io / "s.txt").string(), "--report", (io / "r.json").string()},
                          io);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = test::readReport(io / "r.json");
    EXPECT_EQ(j["scene"], "Gameplay");
    // Stops here if the player is null, since reading a number out of null below would throw.
    ASSERT_TRUE(j["player"].is_object());
    EXPECT_EQ(j["player"]["name"], "jeep");
    EXPECT_GT(j["player"]["x"].get<double>(), 30.0);
    EXPECT_GT(j["player"]["vx"].get<double>(), 1.0);
    ASSERT_TRUE(j["run"].is_object());
    for (const char* key : {"fuel", "hasFuel", "distance", "showedRewardedAd", "death", "segments"})
        EXPECT_TRUE(j["run"].contains(key)) << key;
}

}  // namespace
}  // namespace rl

namespace rl {
namespace {

TEST(Window, TheWindowedLoopRunsOnADisplaylessVideoDriver) {
    // SDL's offscreen driver gives a real window object without a display, so
    // the windowed loop (real frame times, drawing, event polling) runs here.
    TempDir io;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // That driver loads the system's GL libraries, which keep allocations to
    // the end of the process; a sanitizer build would count them as our leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string savedAsan = asan ? asan : "";
    // Appended after a colon, the separator between sanitizer options, so settings already given
    // stay in force.
    setenv("ASAN_OPTIONS", (savedAsan + ":detect_leaks=0").c_str(), 1);
    auto r = runRidgeline(
        {"--mute", "--seconds", "0.5", "--data-dir", (io / "d").string(), "--report", (io / "r.json").string()}, io);
    // The environment is restored before the first assertion, so a failed run cannot pass the
    // offscreen driver on to other tests.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
    if (asan)
        setenv("ASAN_OPTIONS", savedAsan.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = test::readReport(io / "r.json");
    EXPECT_EQ(j["scene"], "Splash");
    EXPECT_GE(j["frames"].get<int>(), 2);
    // Real frame times, each clamped to 0.1 s, so a slow frame counts for less.
    EXPECT_GT(j["game_seconds"].get<double>(), 0.0);
    // The 0.5 s asked for, plus one last frame of at most 0.1 s.
    EXPECT_LE(j["game_seconds"].get<double>(), 0.6);
}

}  // namespace
}  // namespace rl

namespace rl {
namespace {

TEST(Script, FromTheSplashThroughTheMenuIntoARunOnABoughtBike) {
    TempDir io;
    // Each click needs the screen the one before it left: the tap, at 190, comes after the control
    // shows, then the next vehicle, its lock, the purchase and the choice. The gap from 203 to 280
    // gives Gameplay time to load, as holding a pedal without one would end in exit code 3.
    test::writeFile(io / "s.txt",
                    "190 click OnTap\n"
                    "200 click OnRightArrowClick\n"
                    "201 click HighlightedLockClick\n"
                    "202 click OnYesClick\n"
                    "203 click OnHighlightClick\n"
                    "280 hold accelerator\n"
                    "340 quit\n");
    auto r = runRidgeline({"--headless", "--seed", "3", "--data-dir", (io / "d").string(), "--script",
                           (io / "s.txt").string(), "--report", (io / "r.json").string()},
                          io);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto j = test::readReport(io / "r.json");
    EXPECT_EQ(j["scene"], "Gameplay");
    EXPECT_EQ(j["prefs"]["bike"], 1);
    // The bike takes the whole 50000 coins a first run starts with.
    EXPECT_EQ(j["prefs"]["coins"], 0);
    EXPECT_EQ(j["prefs"]["vehicle"], "bike");
    EXPECT_EQ(j["player"]["name"], "bike");
    EXPECT_GT(j["player"]["x"].get<double>(), 1.0);
}

}  // namespace
}  // namespace rl
