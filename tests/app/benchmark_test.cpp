// --benchmark: every frame as fast as it goes, and still the same run as
// headless, frame for frame; its figures on stdout and in the report. The
// figures themselves are the machine's: only their shape is tested here.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "run_binary.hpp"
#include "windowed_child.hpp"

namespace rl {
namespace {

using nlohmann::json;

const char* const kFigures[] = {
    "frames",        "wall_seconds",     "frames_per_second", "median_ms",        "p95_ms",      "p99_ms",     "max_ms",
    "physics_share", "components_share", "drawing_share",     "presenting_share", "other_share", "peak_rss_mb"};

// What is printed: the figures, then what the run's ends and its slow frames
// came to (the slow frames themselves are in the report only).
const char* const kPrinted[] = {
    "frames",      "wall_seconds",    "frames_per_second",     "median_ms",           "p95_ms",           "p99_ms",
    "max_ms",      "physics_share",   "components_share",      "drawing_share",       "presenting_share", "other_share",
    "peak_rss_mb", "run_end_presses", "frames_over_3x_median", "slow_frames_by_cause"};

// Each listed slow frame is over 3 x the median, the list in frame order and
// bounded, its shares of the frame adding up to it, and no more listed than
// counted. Returns the listed frames by number.
std::map<uint64_t, json> expectSlowFrames(const json& b, const std::string& what) {
    std::map<uint64_t, json> byFrame;
    const double median = b["median_ms"].get<double>();
    const json& list = b["slow_frames"];
    EXPECT_TRUE(list.is_array()) << what;
    EXPECT_LE(list.size(), 40u) << what;
    EXPECT_GE(b["frames_over_3x_median"].get<uint64_t>(), list.size()) << what;
    uint64_t last = 0;
    for (const json& f : list) {
        const auto frame = f["frame"].get<uint64_t>();
        if (!byFrame.empty()) {
            EXPECT_GT(frame, last) << what;
        }
        last = frame;
        // Both are rounded to 0.1 microseconds.
        EXPECT_GT(f["ms"].get<double>(), 3.0 * median - 0.0005) << what << ": frame " << frame;
        double shares = 0.0;
        for (const char* s : {"logic_share", "drawing_share", "presenting_share", "other_share"})
            shares += f[s].get<double>();
        EXPECT_NEAR(shares, 1.0, 0.01) << what << ": frame " << frame;
        EXPECT_TRUE(f["happened"].is_object()) << what;
        byFrame[frame] = f;
    }
    return byFrame;
}

// The figures hang together: as many frames as asked, the rate they make,
// percentiles in order, shares of the whole.
void expectFigures(const json& b, uint64_t frames, const std::string& what) {
    for (const char* name : kFigures) ASSERT_TRUE(b.contains(name) && b[name].is_number()) << what << ": " << name;
    EXPECT_EQ(b["frames"].get<uint64_t>(), frames) << what;
    const double wall = b["wall_seconds"].get<double>();
    EXPECT_GT(wall, 0.0) << what;
    EXPECT_NEAR(b["frames_per_second"].get<double>(), static_cast<double>(frames) / wall,
                0.02 * static_cast<double>(frames) / wall + 1.0)
        << what;
    EXPECT_LE(b["median_ms"].get<double>(), b["p95_ms"].get<double>()) << what;
    EXPECT_LE(b["p95_ms"].get<double>(), b["p99_ms"].get<double>()) << what;
    EXPECT_LE(b["p99_ms"].get<double>(), b["max_ms"].get<double>()) << what;
    double shares = 0.0;
    for (const char* s : {"physics_share", "components_share", "drawing_share", "presenting_share", "other_share"}) {
        EXPECT_GE(b[s].get<double>(), 0.0) << what << ": " << s;
        shares += b[s].get<double>();
    }
    EXPECT_NEAR(shares, 1.0, 0.01) << what;
    EXPECT_GT(b["physics_share"].get<double>(), 0.0) << what;
    EXPECT_GT(b["peak_rss_mb"].get<double>(), 1.0) << what;
}

std::vector<std::string> drive(const test::TempDir& io, const std::string& name) {
    return {"--scene",
            "Gameplay",
            "--autopilot",
            "--seed",
            "3",
            "--frames",
            "240",
            "--data-dir",
            (io / name).string(),
            "--report",
            (io / (name + ".json")).string()};
}

TEST(Benchmark, HeadlessItIsTheSameRunAndPrintsEachFigureItReports) {
    test::TempDir io;
    std::vector<std::string> plain = drive(io, "plain");
    plain.push_back("--headless");
    ASSERT_EQ(test::runRidgeline(plain, io).exitCode, 0);
    std::vector<std::string> timed = drive(io, "timed");
    timed.insert(timed.end(), {"--headless", "--benchmark"});
    const test::RunResult r = test::runRidgeline(timed, io);
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const json a = test::readReport(io / "plain.json");
    const json b = test::readReport(io / "timed.json");
    EXPECT_EQ(a["player"], b["player"]) << "the benchmark plays the very same frames";
    EXPECT_EQ(a["prefs"], b["prefs"]);
    EXPECT_FALSE(a.contains("benchmark"));
    expectFigures(b["benchmark"], 240, "headless");
    EXPECT_EQ(b["benchmark"]["drawing_share"].get<double>(), 0.0) << "headless, nothing is drawn";
    // One "name=value" line per figure, the report's values.
    std::istringstream lines(r.out);
    size_t n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
        const size_t eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << line;
        ASSERT_LT(n, std::size(kPrinted)) << line;
        EXPECT_EQ(line.substr(0, eq), kPrinted[n]);
        EXPECT_EQ(json::parse(line.substr(eq + 1)), b["benchmark"][kPrinted[n]]) << line;
    }
    EXPECT_EQ(n, std::size(kPrinted));
    // The first frame begins the run: its scene and its first ground, which
    // take far longer than a frame of driving.
    const std::map<uint64_t, json> slow = expectSlowFrames(b["benchmark"], "headless");
    ASSERT_TRUE(slow.count(0)) << b["benchmark"]["slow_frames"].dump();
    EXPECT_EQ(slow.at(0)["happened"]["scene_entered"], "Gameplay");
    EXPECT_EQ(slow.at(0)["happened"]["segments_laid"], 1);
    EXPECT_EQ(slow.at(0)["drawing_share"].get<double>(), 0.0);
    EXPECT_EQ(b["benchmark"]["run_end_presses"], json::object()) << "the run has not ended";
}

TEST(Benchmark, WindowedItDrawsEveryFrameAndIsStillTheHeadlessRun) {
    test::TempDir io;
    std::vector<std::string> plain = drive(io, "plain");
    plain.push_back("--headless");
    ASSERT_EQ(test::runRidgeline(plain, io).exitCode, 0);

    Options opt;
    opt.scene = "Gameplay";
    opt.autopilot = true;
    opt.seed = 3;
    opt.frames = 240;
    opt.mute = true;
    opt.benchmark = true;
    opt.windowWidth = 640;  // the software renderer is slow at full size
    opt.windowHeight = 360;
    opt.dataDir = (io / "windowed").string();
    opt.report = (io / "windowed.json").string();
    const test::ChildRun r = test::runWindowed(io, opt);
    ASSERT_TRUE(r.exited) << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json a = test::readReport(io / "plain.json");
    const json w = test::readReport(io / "windowed.json");
    EXPECT_EQ(a["player"], w["player"]);
    EXPECT_EQ(a["prefs"], w["prefs"]);
    expectFigures(w["benchmark"], 240, "windowed");
    EXPECT_GT(w["benchmark"]["drawing_share"].get<double>(), 0.0);
    EXPECT_GT(w["benchmark"]["presenting_share"].get<double>(), 0.0);
    // Drawn, the first frame also paints the run's pictures and its text.
    const std::map<uint64_t, json> slow = expectSlowFrames(w["benchmark"], "windowed");
    ASSERT_TRUE(slow.count(0)) << w["benchmark"]["slow_frames"].dump();
    const json& first = slow.at(0)["happened"];
    EXPECT_EQ(first["scene_entered"], "Gameplay");
    EXPECT_GT(first.value("pictures_painted", 0), 0) << first.dump();
    EXPECT_GT(first.value("textures_made", 0), 0) << first.dump();
    EXPECT_GT(first.value("texts_rasterised", 0), 0) << first.dump();
}

// Seed 9's autopilot run crashes a little after 1,900 frames; the driver of a
// benchmark takes the rescue (YES, the ad, CONTINUE), and when the rescued
// run ends too it starts the next one, so the benchmark goes on driving.
TEST(Benchmark, WithTheAutopilotItDrivesOnThroughTheEndsOfRuns) {
    test::TempDir io;
    auto args = [&](const std::string& name, bool bench) {
        std::vector<std::string> a = {
            "--headless", "--scene", "Gameplay",   "--autopilot",        "--seed",   "9",
            "--frames",   "6000",    "--data-dir", (io / name).string(), "--report", (io / (name + ".json")).string()};
        if (bench) a.push_back("--benchmark");
        return a;
    };
    ASSERT_EQ(test::runRidgeline(args("plain", false), io).exitCode, 0);
    const json plain = test::readReport(io / "plain.json");
    EXPECT_EQ(plain["time_scale"].get<double>(), 0.0) << "without a benchmark the autopilot stops at the panel";
    EXPECT_TRUE(plain["run"]["death"].get<bool>());

    for (const char* name : {"first", "again"}) {
        std::vector<std::string> a = args(name, true);
        if (std::string(name) == "first") a.insert(a.end(), {"--record", (io / "first.rec").string()});
        const test::RunResult r = test::runRidgeline(a, io);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    const json a = test::readReport(io / "first.json");
    const json b = test::readReport(io / "again.json");
    const json& presses = a["benchmark"]["run_end_presses"];
    for (const char* p : {"rescue", "ad", "continue", "replay"})
        EXPECT_GE(presses.value(p, 0), 1) << p << ": " << presses.dump();
    EXPECT_EQ(a["time_scale"].get<double>(), 1.0) << "driving at the end";
    EXPECT_LT(a["run"]["distance"].get<double>(), plain["run"]["distance"].get<double>()) << "in the next run";
    EXPECT_GT(a["run"]["distance"].get<double>(), 10.0);
    // The same seed and frames are the same run, presses and all.
    EXPECT_EQ(a["player"], b["player"]);
    EXPECT_EQ(a["prefs"], b["prefs"]);
    EXPECT_EQ(presses, b["benchmark"]["run_end_presses"]);
    // The presses reach the game as a finger's do: a recording of the run
    // plays back through its rescue and into the next run.
    const test::RunResult r =
        test::runRidgeline({"--headless", "--replay", (io / "first.rec").string(), "--data-dir",
                            (io / "replayed").string(), "--report", (io / "replayed.json").string()},
                           io);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json replayed = test::readReport(io / "replayed.json");
    EXPECT_EQ(replayed["player"], a["player"]);
    EXPECT_EQ(replayed["prefs"], a["prefs"]);
}

TEST(Benchmark, OfAReplayTimesTheRecordedRunToItsEnd) {
    test::TempDir io;
    std::vector<std::string> rec = drive(io, "recorded");
    rec.insert(rec.end(), {"--headless", "--record", (io / "run.rec").string()});
    ASSERT_EQ(test::runRidgeline(rec, io).exitCode, 0);
    const test::RunResult r =
        test::runRidgeline({"--headless", "--benchmark", "--replay", (io / "run.rec").string(), "--data-dir",
                            (io / "replayed").string(), "--report", (io / "replayed.json").string()},
                           io);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json a = test::readReport(io / "recorded.json");
    const json b = test::readReport(io / "replayed.json");
    EXPECT_EQ(a["player"], b["player"]);
    expectFigures(b["benchmark"], 240, "replayed");
}

}  // namespace
}  // namespace rl
