// The best run of each vehicle and stage, kept beside the save: the farthest
// run is kept and replays to its end, a shorter one leaves it, and a kept file
// that is damaged is moved aside while the game goes on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_binary.hpp"

namespace rl {
namespace {

using nlohmann::json;
using test::TempDir;

// A run of the jeep on the hills (the first-run choice), driven by the
// autopilot for `frames` frames, with its report beside the data folder.
test::RunResult drive(const TempDir& io, int frames, const std::string& script = "") {
    std::vector<std::string> args{"--headless", "--scene",
                                  "Gameplay",   "--autopilot",
                                  "--seed",     "4",
                                  "--frames",   std::to_string(frames),
                                  "--data-dir", (io / "data").string(),
                                  "--report",   (io / "run.json").string()};
    if (!script.empty()) {
        test::writeFile(io / "s.txt", script);
        args.insert(args.end(), {"--script", (io / "s.txt").string()});
    }
    return test::runRidgeline(args, io);
}

std::filesystem::path kept(const TempDir& io) { return io / "data" / "best-run-jeep-hills.txt"; }

std::vector<std::filesystem::path> movedAside(const TempDir& io) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(io / "data"))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) out.push_back(e.path());
    return out;
}

TEST(BestRun, TheRunOfTheGameIsKeptFromItsFirstFrameAndReplaysToTheSameEnd) {
    TempDir io;
    // A first run, left for a second one from the pause menu: the second
    // begins with the store and the random numbers as the first left them.
    const test::RunResult r = drive(io, 900, "100 click OnPausePress\n110 click OnReplay\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(std::filesystem::exists(kept(io)));
    const std::string best = test::readFile(kept(io));
    EXPECT_NE(best.find("\ndrawn "), std::string::npos) << "the first run drew ground at random\n" << best;
    EXPECT_NE(best.find("\nsave coins "), std::string::npos) << best;
    const json played = test::readReport(io / "run.json");

    const test::RunResult again =
        test::runRidgeline({"--headless", "--replay", kept(io).string(), "--report", (io / "again.json").string()}, io);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const json replayed = test::readReport(io / "again.json");
    EXPECT_LT(replayed["frames"].get<uint64_t>(), 900u - 110u) << "only the second run";
    EXPECT_EQ(replayed["scene"], played["scene"]);
    EXPECT_EQ(replayed["player"], played["player"]);
    EXPECT_EQ(replayed["run"], played["run"]);
    EXPECT_EQ(replayed["prefs"], played["prefs"]);
    EXPECT_NE(best.find("\ndistance "), std::string::npos);
    EXPECT_EQ(test::readFile(kept(io)), best) << "a replay keeps no run of its own";
}

TEST(BestRun, AShorterRunLeavesTheKeptOneAndAFartherOneTakesItsPlace) {
    TempDir io;
    ASSERT_EQ(drive(io, 500).exitCode, 0);
    const std::string first = test::readFile(kept(io));
    ASSERT_EQ(drive(io, 200).exitCode, 0);
    EXPECT_EQ(test::readFile(kept(io)), first) << "a shorter run is not the best";
    ASSERT_EQ(drive(io, 800).exitCode, 0);
    const std::string farther = test::readFile(kept(io));
    EXPECT_NE(farther, first);
    EXPECT_NE(farther.find("\n800 end\n"), std::string::npos) << farther;
    EXPECT_TRUE(movedAside(io).empty());
}

TEST(BestRun, ADamagedKeptRunIsMovedAsideAndTheGameGoesOn) {
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"not a recording", "hello\n", ":1: not a Ridgeline recording"},
        {"cut short", "ridgeline-recording 1\nversion 0.1.0\nseed 4\ndistance 9\nscene Gameplay\n0 key down b\n",
         ":6: "},
        {"no distance", "ridgeline-recording 1\nversion 0.1.0\nseed 4\nscene Gameplay\n10 end\n",
         ":1: a best run without its distance"},
        {"a bad line", "ridgeline-recording 1\nversion 0.1.0\nseed 4\ndistance x\nscene Gameplay\n10 end\n",
         ":4: distance takes metres"},
    };
    for (const auto& c : cases) {
        TempDir io;
        std::filesystem::create_directories(io / "data");
        test::writeFile(kept(io), c.text);
        const test::RunResult r = drive(io, 300);
        ASSERT_EQ(r.exitCode, 0) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(kept(io).string() + c.says), std::string::npos) << c.what << ": " << r.err;
        const std::vector<std::filesystem::path> aside = movedAside(io);
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(test::readFile(aside[0]), c.text) << c.what << ": kept as it was found";
        EXPECT_NE(test::readFile(kept(io)).find("\n300 end\n"), std::string::npos) << c.what << ": the new run";
        EXPECT_GT(test::readReport(io / "run.json")["prefs"]["coins"].get<int>(), 0) << c.what;
    }
}

}  // namespace
}  // namespace rl
