// --benchmark: every frame as fast as it goes, and still the same run as
// headless, frame for frame; its figures on stdout and in the report. The
// figures themselves are the machine's: only their shape is tested here.

#include <gtest/gtest.h>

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
        ASSERT_LT(n, std::size(kFigures)) << line;
        EXPECT_EQ(line.substr(0, eq), kFigures[n]);
        EXPECT_EQ(json::parse(line.substr(eq + 1)), b["benchmark"][kFigures[n]]) << line;
    }
    EXPECT_EQ(n, std::size(kFigures));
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
