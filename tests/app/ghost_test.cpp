// The ghost of the best run: it drives where the kept run drove, frame for
// frame, standing still while the player's run is paused; it changes nothing
// of the player's run; it fades once its run is over; and a kept file that is
// damaged gives no ghost, is moved aside, and still exits 2 on --replay.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ads/house_ads.hpp"
#include "app/autopilot.hpp"
#include "app/ghost_race.hpp"
#include "catalogue/vehicles.hpp"
#include "content/sound/sound_bank.hpp"
#include "progress/store_keys.hpp"
#include "run_binary.hpp"
#include "scenes/game_assets.hpp"
#include "scenes/scenes.hpp"
#include "shared/scene_names.hpp"
#include "state_hash.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

using nlohmann::json;
using test::TempDir;

// The name carries both vehicle and stage, so this path fits only runs of the jeep on the hills.
std::filesystem::path kept(const TempDir& io) { return io / "data" / "best-run-jeep-hills.txt"; }

// The autopilot's run of the jeep on the hills, `frames` long, kept as the
// best run in io/data.
void keepARun(const TempDir& io, int frames) {
    // The ASSERTs below leave only this helper, not the test that called it. A test whose run
    // could not be kept still goes on and fails again further down.
    const test::RunResult r =
        test::runRidgeline({"--headless", "--scene", "Gameplay", "--autopilot", "--seed", "4", "--frames",
                            std::to_string(frames), "--data-dir", (io / "data").string()},
                           io);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(std::filesystem::exists(kept(io)));
}

// A run on the same vehicle and stage, from its own seed, whose player
// leaves the pedals alone (or plays `script`): its report.
json race(const TempDir& io, int frames, const std::string& script = "", test::RunResult* result = nullptr) {
    // Seed 9 differs from the 4 of keepARun, and no --autopilot is passed, so a ghost that moves
    // can owe nothing to the player's own driving.
    std::vector<std::string> args{"--headless",
                                  "--scene",
                                  "Gameplay",
                                  "--seed",
                                  "9",
                                  "--frames",
                                  std::to_string(frames),
                                  "--data-dir",
                                  (io / "data").string(),
                                  "--report",
                                  (io / "race.json").string()};
    if (!script.empty()) {
        test::writeFile(io / "s.txt", script);
        args.insert(args.end(), {"--script", (io / "s.txt").string()});
    }
    const test::RunResult r = test::runRidgeline(args, io);
    // Handed out before the exit code is checked, so the caller has stderr to look at even when
    // the run failed.
    if (result) *result = r;
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return test::readReport(io / "race.json");
}

// The ghost's entry of the report's showing list; null when none shows.
json ghostOf(const json& report) {
    for (const json& e : report["showing"])
        if (e.contains("ghost")) return e;
    // This becomes a JSON null, so callers test is_null() before they read a field of the ghost.
    return nullptr;
}

// Where the kept run's vehicle was after its frame `frames - 1`.
json recordedPose(const TempDir& io, int frames) {
    // Replaying the kept file through the same binary gives a reference pose that does not pass
    // through the ghost code. With 240 frames the report shows the vehicle after frame 239.
    const test::RunResult r = test::runRidgeline({"--headless", "--replay", kept(io).string(), "--frames",
                                                  std::to_string(frames), "--report", (io / "replay.json").string()},
                                                 io);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return test::readReport(io / "replay.json")["player"];
}

TEST(Ghost, DrivesWhereTheKeptRunDroveFrameForFrameAndStandsStillWhileThePlayerPauses) {
    TempDir io;
    keepARun(io, 900);
    const struct {
        const char* what;
        int frames;     // of the player's run
        // Paused frames count for the player's run but not for the ghost. In the last case the
        // pause lasts from frame 100 to 190, so 400 frames of the run match 400 - 90 = 310 frames
        // of the recording.
        int ghostRuns;  // frames of them in which game time ran
        std::string script;
    } cases[] = {
        {"the first frame", 1, 1, ""},
        {"on the way", 240, 240, ""},
        {"far on", 700, 700, ""},
        {"after a pause", 400, 400 - 90, "100 click OnPausePress\n190 click OnResumePress\n"},
    };
    for (const auto& c : cases) {
        const json ghost = ghostOf(race(io, c.frames, c.script));
        ASSERT_FALSE(ghost.is_null()) << c.what;
        const json recorded = recordedPose(io, c.ghostRuns);
        EXPECT_EQ(ghost["ghost"], "jeep") << c.what;
        // The poses are compared as exact numbers without a tolerance: the ghost simulates the run
        // again, and a difference in the last digit would already mean that it drove differently.
        EXPECT_EQ(ghost["x"], recorded["x"]) << c.what;
        EXPECT_EQ(ghost["y"], recorded["y"]) << c.what;
        EXPECT_EQ(ghost["angle"], recorded["angle"]) << c.what;
    }
}

TEST(Ghost, IsShownOrMarkedWithHowFarAheadItIs) {
    TempDir io;
    keepARun(io, 900);
    // The player never touches the pedals, so the length of the race alone sets the gap: after 30
    // frames the two are still close, after 600 the ghost has left the view.
    const json near = race(io, 30);
    const json far = race(io, 600);
    const json player = far["player"];
    const json ghost = ghostOf(far);
    ASSERT_FALSE(ghost.is_null());
    EXPECT_TRUE(ghostOf(near)["in_view"].get<bool>()) << "both start together";
    EXPECT_FALSE(ghost["in_view"].get<bool>()) << "the kept run drove on, the player did not";
    EXPECT_FLOAT_EQ(ghost["ahead"].get<float>(), ghost["x"].get<float>() - player["x"].get<float>());
    EXPECT_GT(ghost["ahead"].get<float>(), 30.0f);
    // The cast drops the fraction, so a ghost 41.8 ahead has to read "41 M AHEAD". Rounding in the
    // marker would fail here for about half of all distances.
    const std::string says = std::to_string(static_cast<int>(ghost["ahead"].get<float>())) + " M AHEAD";
    bool marked = false;
    for (const json& e : far["showing"])
        if (e.value("path", "") == "HUD/GhostMarker/Text") marked = e["text"] == says && e["drawn"].get<bool>();
    EXPECT_TRUE(marked) << far["showing"].dump();
}

TEST(Ghost, FadesOutOnceItsRunIsOver) {
    TempDir io;
    keepARun(io, 200);
    // Frame counts past the end of the 200-frame recording: 20 more is a third of a second, within
    // the fade, and 90 more is one and a half seconds, after it.
    EXPECT_FALSE(ghostOf(race(io, 200 + 20)).is_null()) << "still fading";
    EXPECT_TRUE(ghostOf(race(io, 200 + 90)).is_null()) << "gone a second after its end";
}

TEST(Ghost, AKeptRunThatGoesOtherwiseHereStopsWhereItPartsAndSaysSoOnce) {
    TempDir io;
    keepARun(io, 900);
    // A kept run whose brake, this build finds, was not held at frame 400.
    std::istringstream lines(test::readFile(kept(io)));
    std::string text, line;
    bool put = false;
    while (std::getline(lines, line)) {
        // Header lines start with a letter and event lines with their frame number, which stoi
        // reads up to the space. Putting the new event before the first one later than frame 400
        // keeps the file in frame order.
        if (!put && std::isdigit(static_cast<unsigned char>(line[0])) && std::stoi(line) > 400) {
            text += "400 pedal brake down\n";
            put = true;
        }
        text += line + "\n";
    }
    // Without an event after frame 400 nothing would have been inserted, and the races below would
    // test an unchanged recording.
    ASSERT_TRUE(put);
    test::writeFile(kept(io), text);
    const auto raceLogged = [&](int frames) {
        // Emptied before each race, so that what is read afterwards was written by that race
        // alone.
        test::writeFile(io / "log.txt", "");
        const test::RunResult r = test::runRidgeline(
            {"--headless", "--scene", "Gameplay", "--seed", "9", "--frames", std::to_string(frames), "--data-dir",
             (io / "data").string(), "--report", (io / "race.json").string(), "--log", (io / "log.txt").string()},
            io);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return ghostOf(test::readReport(io / "race.json"));
    };
    // 398 frames end just before the inserted event, so this race must not part yet. The next two
    // run past it by different lengths, which shows whether the ghost still moves after parting.
    const json before = raceLogged(398);
    EXPECT_EQ(test::readFile(io / "log.txt").find("parted"), std::string::npos);
    const json parted = raceLogged(420);
    const json later = raceLogged(440);
    // This is the log of the 440-frame race alone, so "once" means once in some 40 frames after
    // the parting, not once over several races.
    const std::string log = test::readFile(io / "log.txt");
    const std::string says = "the ghost parted from its best run: ";
    const size_t said = log.find(says);
    ASSERT_NE(said, std::string::npos) << log;
    // The 10 is a line number in the edited kept file. It shifts if the recorder writes other
    // header lines or if the autopilot's presses before frame 400 change.
    EXPECT_NE(log.find(":10: after frame 400 the brake is up", said), std::string::npos) << "names the line: " << log;
    // The search starts one character past the first hit, so it can only find a second message.
    EXPECT_EQ(log.find(says, said + 1), std::string::npos) << "once: " << log;
    ASSERT_FALSE(before.is_null());
    ASSERT_FALSE(later.is_null()) << "still fading";
    EXPECT_NE(before["x"], parted["x"]) << "it drove up to where it parted";
    EXPECT_EQ(parted["x"], later["x"]) << "and stands there";
}

// A best run of `vehicle` kept by the autopilot's run from `seed`, cut short
// by closing the game after `frames` (with `script` played in it), then
// raced: the ghost, looked at once its run is over (it stands, fading), must
// be where the recorded run's vehicle was at its end, bit for bit.
struct KeptEnd {
    std::string vehicle;
    std::string seed;
    int frames;
    std::string script;
};

void expectTheGhostEndsWhereItsRunEnded(const KeptEnd& c) {
    const std::string what = c.vehicle + " from seed " + c.seed;
    TempDir io;
    const std::string data = (io / "data").string();
    // A run of a single frame lets the game create its own save, so that there is a vehicle row to
    // change. An UPDATE that matches no row still returns SQLITE_OK; the later check of the
    // ghost's vehicle would show that.
    ASSERT_EQ(test::runRidgeline({"--headless", "--frames", "1", "--data-dir", data}, io).exitCode, 0);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((io / "data" / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        const std::string sql = "UPDATE prefs SET value = '" + c.vehicle + "' WHERE key = 'vehicle';";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the next run starts, so the game opens a database that nobody else holds.
        sqlite3_close(db);
    }
    std::vector<std::string> args{"--headless", "--scene", "Gameplay", "--autopilot",
                                  "--seed",     c.seed,    "--frames", std::to_string(c.frames),
                                  "--data-dir", data,      "--report", (io / "kept.json").string()};
    if (!c.script.empty()) {
        test::writeFile(io / "s.txt", c.script);
        args.insert(args.end(), {"--script", (io / "s.txt").string()});
    }
    // From here on this result hides the kept() path helper, which would not fit anyway, as the
    // vehicle varies.
    const test::RunResult kept = test::runRidgeline(args, io);
    ASSERT_EQ(kept.exitCode, 0) << what << ": " << kept.err;
    const json recorded = test::readReport(io / "kept.json");
    ASSERT_GT(recorded["run"]["distance"].get<float>(), 50.0f) << what << ": it drove";
    // Still driving at its end, so that its last frame moved it.
    ASSERT_EQ(recorded["time_scale"], 1.0) << what;
    // If the vehicle stood still at the end, a ghost that stopped one frame early would stand in
    // the same place and pass unnoticed.
    ASSERT_GT(recorded["player"]["vx"].get<float>(), 1.0f) << what;

    test::writeFile(io / "log.txt", "");
    const test::RunResult raced = test::runRidgeline(
        {"--headless", "--scene", "Gameplay", "--seed", "9", "--frames", std::to_string(c.frames + 10), "--data-dir",
         data, "--report", (io / "race.json").string(), "--log", (io / "log.txt").string()},
        io);
    ASSERT_EQ(raced.exitCode, 0) << what << ": " << raced.err;
    const json ghost = ghostOf(test::readReport(io / "race.json"));
    ASSERT_FALSE(ghost.is_null()) << what;
    EXPECT_EQ(ghost["ghost"], c.vehicle) << what;
    EXPECT_EQ(ghost["x"], recorded["player"]["x"]) << what;
    EXPECT_EQ(ghost["y"], recorded["player"]["y"]) << what;
    EXPECT_EQ(ghost["angle"], recorded["player"]["angle"]) << what;
    // Rules out a ghost that parted from the recording and only happened to stop at the right
    // place.
    EXPECT_EQ(test::readFile(io / "log.txt").find("parted"), std::string::npos) << what;
}

TEST(Ghost, EndsWhereItsRecordedRunEndedOnEveryVehicleFromSeveralSeeds) {
    // The ghost's world leaves out what only shows; it must still drive
    // every frame of the run as it went.
    std::vector<KeptEnd> cases;
    // Each case starts the binary three times: to make the save, to record and to race. A new
    // vehicle in the catalogue is covered without a change here.
    for (const VehicleDef& v : kVehicles)
        for (const char* seed : {"2", "4", "13"}) cases.push_back({std::string(v.id), seed, 1200, ""});
    // A crash rescued through the stop panels: the offer accepted, the ad
    // watched, CONTINUE pressed, and on to frame 4300.
    cases.push_back({"jeep", "3", 4300, "3800 click OnWatchYes\n3830 ad watch\n3900 click OnContinueClick\n"});
    // A failed ASSERT ends only the call for its own case, so the remaining vehicles and seeds are
    // still tried.
    for (const KeptEnd& c : cases) expectTheGhostEndsWhereItsRunEnded(c);
}

// The golden run's state, frame by frame, with the ghost of a kept run raced
// beside it from `dataDir` (or none).
uint64_t goldenRun(const std::filesystem::path* dataDir, uint64_t* ghostFrames = nullptr) {
    // The run is played inside the test process rather than through the binary, so the engine's
    // whole state can be hashed and not just what a report shows. The engine is declared first and
    // so outlives everything below that refers to it.
    test::TestEngine t;
    HouseAdService ads(t.engine);
    SoundBank sounds(false);
    GameAssets assets;
    assets.sounds = &sounds;
    t.engine.setAds(ads);
    registerGameScenes(t.engine, assets);
    std::optional<GhostRace> race;
    if (dataDir) {
        race.emplace(*dataDir, t.engine);
        // The listener has to be set before the scene loads, or the race would not hear of the
        // gameplay scene starting.
        t.engine.setSceneListener(&*race);
    }
    t.engine.loadScene(kGameplayScene);
    Autopilot pilot;
    t.engine.setInputStep([&] { pilot.drive(t.engine); });
    test::StateHash hash;
    // 60 * 90 is 5400 frames, 90 seconds of play. Adding the state every 30th frame gives 180
    // samples, and since they go into one hash, a difference in any of them should show in the
    // result.
    for (int frame = 1; frame <= 60 * 90; ++frame) {
        t.frames(1);
        // The ghost's turn comes once per frame, after the player's frame is complete; skipping a
        // call would leave it behind the player's clock.
        if (race) race->frameDone();
        if (frame % 30 == 0) hash.add(t.engine);
    }
    if (ghostFrames && race) *ghostFrames = race->ghostFrames();
    // Cleared while the race still exists, because the race is destroyed before the engine and the
    // engine would be left with a dangling pointer.
    t.engine.setSceneListener(nullptr);
    return hash.h;
}

TEST(Ghost, TheGoldenRunIsTheSameWithTheGhostBesideIt) {
    TempDir io;
    keepARun(io, 60 * 60);
    const std::filesystem::path data = io / "data";
    uint64_t ghostFrames = 0;
    EXPECT_EQ(goldenRun(&data, &ghostFrames), goldenRun(nullptr));
    // Equal hashes prove nothing if no ghost ever ran, so this makes sure that it drove for a good
    // part of the run.
    EXPECT_GT(ghostFrames, 1000u) << "the ghost drove beside it";
}

TEST(Ghost, ARunWithTheGhostReportsWhatItWouldWithout) {
    TempDir io, without;
    keepARun(io, 900);
    // The same save without the kept run.
    std::filesystem::copy(io / "data", without / "data");
    // Now the kept run is the only difference between the two folders. Each race then writes to
    // its own save, so the first cannot change what the second starts from.
    std::filesystem::remove(kept(without));
    const std::string script = "10 hold accelerator\n400 release accelerator\n";
    const json alone = race(without, 500, script);
    const json raced = race(io, 500, script);
    ASSERT_TRUE(ghostOf(alone).is_null());
    ASSERT_FALSE(ghostOf(raced).is_null());
    EXPECT_EQ(raced["player"], alone["player"]);
    EXPECT_EQ(raced["run"], alone["run"]);
    // Preferences are compared too, so a ghost that paid out coins or touched a stored record
    // would be caught, not only one that pushed the vehicle.
    EXPECT_EQ(raced["prefs"], alone["prefs"]);
}

TEST(Ghost, SwitchedOffInTheSettingsNoGhostIsRaced) {
    TempDir io;
    keepARun(io, 900);
    // From the main menu: the ghost switched off in the settings, then a run.
    const std::string script =
        "5 click OnSettingsClick\n40 click OnTurnGhostOff\n50 click OnSettingsBack\n90 click OnStartPress\n";
    test::writeFile(io / "s.txt", script);
    const test::RunResult r =
        test::runRidgeline({"--headless", "--scene", "MainMenu", "--seed", "9", "--frames", "400", "--data-dir",
                            (io / "data").string(), "--script", (io / "s.txt").string(), "--report",
                            (io / "off.json").string(), "--log", (io / "log.txt").string()},
                           io);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json off = test::readReport(io / "off.json");
    ASSERT_EQ(off["scene"], "Gameplay");
    // The switch is stored in the save, and the second run below starts from that same save. It
    // therefore has to switch the ghost on again rather than find it on by default.
    EXPECT_EQ(off["prefs"]["ghost"], 0);
    EXPECT_TRUE(ghostOf(off).is_null());
    // Looks for the word in every path, so it catches a leftover HUD/GhostMarker as well as the
    // vehicle itself.
    for (const json& e : off["showing"]) EXPECT_EQ(e["path"].get<std::string>().find("Ghost"), std::string::npos);
    // Switched on again, the next run races it.
    test::writeFile(io / "s.txt",
                    "5 click OnSettingsClick\n40 click OnTurnGhostOn\n50 click OnSettingsBack\n"
                    "90 click OnStartPress\n");
    ASSERT_EQ(test::runRidgeline(
                  {"--headless", "--scene", "MainMenu", "--seed", "9", "--frames", "400", "--data-dir",
                   (io / "data").string(), "--script", (io / "s.txt").string(), "--report", (io / "on.json").string()},
                  io)
                  .exitCode,
              0);
    EXPECT_FALSE(ghostOf(test::readReport(io / "on.json")).is_null());
}

TEST(Ghost, SwitchedOffNoGhostWorldIsBuilt) {
    TempDir io;
    keepARun(io, 900);
    test::TestEngine t;
    HouseAdService ads(t.engine);
    GameAssets assets;
    t.engine.setAds(ads);
    registerGameScenes(t.engine, assets);
    GhostRace race(io / "data", t.engine);
    t.engine.setSceneListener(&race);
    // On comes first, so that the second load also shows the ghost of the first one being cleared
    // away, and not merely a ghost that was never made.
    for (int on : {1, 0}) {
        // Set before the load, so that the scene starts with the choice already made.
        t.prefs.SetInt(key::ghost, on);
        t.engine.loadScene(kGameplayScene);
        t.frames(2);
        race.frameDone();
        EXPECT_EQ(race.racing(), on == 1) << on;
        EXPECT_EQ(t.scene().find("Ghost") != nullptr, on == 1) << on;
    }
    // The race goes out of scope before the engine does, so the engine must let go of it first.
    t.engine.setSceneListener(nullptr);
}

TEST(Ghost, ADamagedKeptRunGivesNoGhostIsMovedAsideAndStillExitsTwoOnReplay) {
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"not a recording", "hello\n", ":1: not a Ridgeline recording"},
        {"cut short", "ridgeline-recording 1\nversion 0.1.0\nseed 4\ndistance 9\nscene Gameplay\n0 key down b\n",
         ":6: "},
        {"a bad line", "ridgeline-recording 1\nversion 0.1.0\nseed 4\ndistance 9\nscene Gameplay\n5 pedal gas up\n",
         ":6: "},
    };
    for (const auto& c : cases) {
        TempDir io;
        std::filesystem::create_directories(io / "data");
        test::writeFile(kept(io), c.text);
        // The replay comes first and must leave the file where it is: the race after it has to
        // find the same damaged file, and only the race moves it aside.
        const test::RunResult replay = test::runRidgeline({"--headless", "--replay", kept(io).string()}, io);
        EXPECT_EQ(replay.exitCode, 2) << c.what;
        EXPECT_NE(replay.err.find(kept(io).string() + c.says), std::string::npos) << c.what << ": " << replay.err;

        test::RunResult played;
        // race() itself expects exit code 0, so a damaged ghost file must not stop the player from
        // playing.
        const json report = race(io, 30, "", &played);
        EXPECT_TRUE(ghostOf(report).is_null()) << c.what;
        EXPECT_NE(played.err.find(kept(io).string() + c.says), std::string::npos) << c.what << ": " << played.err;
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(io / "data"))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) {
                ++aside;
                // Moved aside means kept byte for byte under a new name, neither emptied nor
                // rewritten.
                EXPECT_EQ(test::readFile(e.path()), c.text) << c.what;
            }
        EXPECT_EQ(aside, 1) << c.what;
    }
}

TEST(Ghost, ABestRunKeptByAnotherVersionGivesNoGhostAndIsKept) {
    TempDir io;
    keepARun(io, 300);
    std::string text = test::readFile(kept(io));
    const size_t at = text.find("\nversion ");
    ASSERT_NE(at, std::string::npos);
    // The match begins at the newline before "version", so the search for the end of that line
    // starts one character later. Only the version text changes, which leaves the recording well
    // formed.
    text.replace(at, text.find('\n', at + 1) - at, "\nversion 0.0.1-other");
    test::writeFile(kept(io), text);
    EXPECT_TRUE(ghostOf(race(io, 30)).is_null());
    // Unlike a damaged file, this one stays under its own name with its text unchanged. The player
    // stands still for the 30 frames and so sets no better run to replace it.
    EXPECT_EQ(test::readFile(kept(io)), text);
}

}  // namespace
}  // namespace rl
