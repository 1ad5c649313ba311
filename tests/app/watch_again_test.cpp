// "Watch again": from the death panel the run just ended plays once more from
// its recording, under the viewer's controls, to the same end; nothing of it
// is stored, and the menu button leads back to the main menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/game.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/prefs_store.hpp"
#include "run_binary.hpp"

namespace rl {
namespace {

using nlohmann::json;
using test::TempDir;

// The autopilot's run from seed 3 wins coins, levels and a high score over
// some 900 metres and crashes; with no ad to rescue it, the offer is refused
// and the death panel is up by frame 3860.
const std::string kCrash = "3800 click OnWatchNo\n";
constexpr int kPress = 3860;

// The saved progress as the data folder holds it: every stored value, and
// every best run, byte for byte.
std::string savedProgress(Engine& engine, const std::filesystem::path& data) {
    std::ostringstream s;
    for (const auto& [key, value] : engine.prefs().all()) {
        s << key << '=';
        if (const auto* i = std::get_if<int32_t>(&value))
            s << *i;
        else
            s << '"' << std::get<std::string>(value) << '"';
        s << '\n';
    }
    for (const auto& e : std::filesystem::directory_iterator(data))
        if (e.path().filename().string().rfind("best-run-", 0) == 0)
            s << e.path().filename().string() << '\n' << test::readFile(e.path());
    return s.str();
}

TEST(WatchAgain, PressedOnTheDeathPanelPlaysTheRunAgainToItsEndAndStoresNothing) {
    TempDir io;
    // The run alone, to the death panel: where it ended.
    test::writeFile(io / "crash.txt", kCrash);
    const test::RunResult alone =
        test::runRidgeline({"--headless", "--scene", "Gameplay", "--seed", "3", "--ad-fill", "none", "--autopilot",
                            "--frames", std::to_string(kPress), "--data-dir", (io / "alone").string(), "--script",
                            (io / "crash.txt").string(), "--report", (io / "alone.json").string()},
                           io);
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    const json ended = test::readReport(io / "alone.json");
    ASSERT_TRUE(ended["run"]["death"].get<bool>());
    ASSERT_GT(ended["prefs"]["coins"].get<int>(), 60000) << "the run won coins";

    // The same run, watched again from the death panel, through the screen.
    test::writeFile(io / "watch.txt", kCrash + std::to_string(kPress) + " click OnWatchAgain\n");
    Options opt;
    opt.headless = true;
    opt.scene = "Gameplay";
    opt.seed = 3;
    opt.adFill = "none";
    opt.autopilot = true;
    opt.frames = kPress * 2 + 60;
    opt.dataDir = (io / "watch").string();
    opt.script = (io / "watch.txt").string();
    opt.report = (io / "watch.json").string();
    std::string atPress, atEnd;
    bool watched = false;
    std::ostringstream out, err;
    const int code = runGame(opt, out, err, {}, [&](Engine& e, uint64_t frame) {
        if (frame == kPress) {
            watched = e.activeSceneName() == "WatchAgain";
            atPress = savedProgress(e, opt.dataDir);
        }
        if (frame + 1 == *opt.frames) atEnd = savedProgress(e, opt.dataDir);
    });
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_TRUE(watched);
    EXPECT_FALSE(atPress.empty());
    EXPECT_EQ(atEnd, atPress) << "watching stored nothing";

    const json report = test::readReport(io / "watch.json");
    EXPECT_EQ(report["scene"], "WatchAgain");
    const json& watching = report["watching"];
    ASSERT_TRUE(watching.is_object()) << report.dump();
    EXPECT_TRUE(watching["ended"].get<bool>());
    EXPECT_EQ(watching["player"], ended["player"]) << "the same run to the same end";
    EXPECT_EQ(watching["run"]["distance"], ended["run"]["distance"]);
    EXPECT_EQ(watching["prefs"]["coins"], ended["prefs"]["coins"]) << "won again, in a store of its own";
    EXPECT_EQ(report["prefs"], ended["prefs"]) << "and not in the player's";
    EXPECT_TRUE(watching["run"]["death"].get<bool>());
    bool ends = false;
    for (const json& e : report["showing"]) ends |= e.value("text", "") == "THE END";
    EXPECT_TRUE(ends) << report["showing"].dump();
}

TEST(WatchAgain, TheMenuButtonAndTheBackKeyLeadToTheMainMenu) {
    for (const char* way : {"click OnWatchAgainBack", "key down escape"}) {
        TempDir io;
        test::writeFile(io / "s.txt", kCrash + std::to_string(kPress) + " click OnWatchAgain\n" +
                                          std::to_string(kPress + 100) + " " + way + "\n");
        const test::RunResult r =
            test::runRidgeline({"--headless", "--scene", "Gameplay", "--seed", "3", "--ad-fill", "none", "--autopilot",
                                "--frames", std::to_string(kPress + 200), "--data-dir", (io / "data").string(),
                                "--script", (io / "s.txt").string(), "--report", (io / "r.json").string()},
                               io);
        ASSERT_EQ(r.exitCode, 0) << way << ": " << r.err;
        const json report = test::readReport(io / "r.json");
        EXPECT_EQ(report["scene"], "MainMenu") << way;
        EXPECT_FALSE(report.contains("watching")) << way;
        EXPECT_EQ(report["time_scale"], 1.0) << way;
    }
}

}  // namespace
}  // namespace rl
