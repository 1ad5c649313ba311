// Recorded runs: --record writes down what reached the game, --replay plays
// it again to the very same end, headless or in a window, and a file that is
// not a whole recording of this game is refused naming the line.

#include <SDL.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/report.hpp"
#include "platform/core/engine.hpp"
#include "run_binary.hpp"
#include "state_hash.hpp"
#include "windowed_child.hpp"

namespace rl {
namespace {

using nlohmann::json;
using test::TempDir;

// A run's state after each of its frames, hashed.
FrameHook hashing(test::StateHash& h) {
    // The hook holds a reference, so the hash must outlive the run. The callers here keep it on
    // their own stack until the run has returned.
    return [&h](Engine& e, uint64_t) { h.add(e); };
}

// What a run left behind. The defaults mark a run that came to nothing: code -1 is no exit code of
// the game, and report stays null when no file was written, so tests assert the code before they
// compare the rest.
struct Played {
    int code = -1;
    std::string err;
    uint64_t hash = 0;
    json report;
};

// Plays inside this process through runGame. The options are taken by value, so a caller can go on
// using its own, and the report gets a name per run because several runs share one folder.
Played playHeadless(Options opt, const TempDir& io, const std::string& reportName) {
    opt.headless = true;
    opt.report = (io / reportName).string();
    test::StateHash h;
    std::ostringstream out, err;
    Played p;
    p.code = runGame(opt, out, err, {}, hashing(h));
    p.err = err.str();
    p.hash = h.h;
    // A refused run may leave no report, and then p.report stays null instead of a missing file
    // being read.
    if (std::filesystem::exists(opt.report)) p.report = test::readReport(opt.report);
    return p;
}

// Plays in a child with a real window. The hash gathered there comes back as text: the last lambda
// turns it into the note, and the note is what is read here, not the local h. `before` lets a test
// act on the engine ahead of a frame, as the finger below does.
Played playWindowed(Options opt, const TempDir& io, const std::string& reportName, const FrameHook& before = {}) {
    opt.headless = false;
    opt.mute = true;
    // pushFinger divides by these same two numbers, so a change of size here has to be made there
    // too.
    opt.windowWidth = 640;  // the software renderer is slow at full size
    opt.windowHeight = 360;
    opt.report = (io / reportName).string();
    test::StateHash h;
    const test::ChildRun r = test::runWindowed(io, opt, before, hashing(h), [&] { return std::to_string(h.h); });
    Played p;
    // A child that did not exit by itself counts as -1, which fails the callers' check for 0.
    p.code = r.exited ? r.exitCode : -1;
    p.err = r.err;
    // std::stoull throws on empty text, so a child that sent no note gives hash 0 instead.
    p.hash = r.note.empty() ? 0 : std::stoull(r.note);
    if (std::filesystem::exists(opt.report)) p.report = test::readReport(opt.report);
    return p;
}

// Sets the recording and a data folder, nothing about scene, seed, length or autopilot: those have
// to come out of the recording itself. The folder is not the one the recorded run used, so an
// equal save at the end was not simply read from there.
Options replaying(const TempDir& io, const std::string& recording) {
    Options opt;
    opt.replay = (io / recording).string();
    opt.dataDir = (io / "replay-data").string();
    return opt;
}

// The same end: where the vehicle stands and how it moves, the run and the save.
void expectSameEnd(const json& a, const json& b, const std::string& what) {
    // EXPECT, not ASSERT, so one failing comparison still lets the others be reported. The
    // "showing" part is left out because its rectangles are in window points, which change with
    // the window's size.
    EXPECT_EQ(a["frames"], b["frames"]) << what;
    EXPECT_EQ(a["scene"], b["scene"]) << what;
    EXPECT_EQ(a["player"], b["player"]) << what;
    EXPECT_EQ(a["run"], b["run"]) << what;
    EXPECT_EQ(a["prefs"], b["prefs"]) << what;
}

// The autopilot drives, a script pauses the run, resumes it and fires the
// booster: pointers of two kinds, a key, the clock stopped and running.
constexpr const char* kInterrupted =
    "100 click OnPausePress\n"
    "130 click OnResumePress\n"
    "200 key down b\n"
    "201 key up b\n";

// One run of 330 frames is recorded, then replayed headless twice and once in a window. The hashes
// compare the state along the way, the reports compare the end, and the first replay also records
// itself so that the two files can be compared as text.
TEST(Replay, ARecordingEndsAlikeRecordedReplayedHeadlessTwiceAndInAWindow) {
    TempDir io;
    test::writeFile(io / "s.txt", kInterrupted);
    Options opt;
    opt.scene = "Gameplay";
    opt.autopilot = true;
    opt.seed = 11;
    opt.frames = 330;
    opt.script = (io / "s.txt").string();
    opt.dataDir = (io / "data").string();
    opt.record = (io / "run.rec").string();
    const Played recorded = playHeadless(opt, io, "recorded.json");
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    const std::string recording = test::readFile(io / "run.rec");
    // A needle that starts with a line break and a frame number pins the event to that frame. The
    // clock and the pedal may change on whichever frame they do, so those two leave the number
    // out.
    for (const char* line :
         {"\n100 pointer down ", "\n200 key down b\n", " time stopped\n", " pedal accelerator down\n", "\n330 end\n"})
        EXPECT_NE(recording.find(line), std::string::npos) << line << " in\n" << recording;

    // Replaying and recording at once: again.rec is written from what the replay feeds the game,
    // and is compared with run.rec at the end of the test.
    Options again = replaying(io, "run.rec");
    again.record = (io / "again.rec").string();
    const Played first = playHeadless(again, io, "first.json");
    const Played second = playHeadless(replaying(io, "run.rec"), io, "second.json");
    const Played windowed = playWindowed(replaying(io, "run.rec"), io, "windowed.json");
    // The codes come first: a failed run has hash 0 or a null report, and comparing those would
    // hide the message in err.
    for (const Played* p : {&first, &second, &windowed}) ASSERT_EQ(p->code, 0) << p->err;
    EXPECT_EQ(first.hash, recorded.hash) << "after every frame, the replay is the recorded run";
    EXPECT_EQ(second.hash, recorded.hash);
    EXPECT_EQ(windowed.hash, recorded.hash);
    expectSameEnd(recorded.report, first.report, "headless");
    expectSameEnd(recorded.report, windowed.report, "windowed");
    EXPECT_EQ(test::readFile(io / "again.rec"), recording) << "a replay recorded is the same recording";
}

// Pushes a window event where the report says a button is.
bool centreOf(Engine& engine, const std::string& path, float& x, float& y) {
    // Returns false and leaves x and y as they were when the button is not showing or something
    // covers it, so the caller can try again on a later frame. An entry without a "reachable"
    // value counts as out of reach.
    const json report = buildReport(engine);
    for (const auto& e : report["showing"]) {
        if (e["path"] != path || !e.value("reachable", false)) continue;
        // The middle of the rectangle, in window points: x 500 and w 80 give 540.
        x = e["rect"]["x"].get<float>() + e["rect"]["w"].get<float>() / 2;
        y = e["rect"]["y"].get<float>() + e["rect"]["h"].get<float>() / 2;
        return true;
    }
    return false;
}

// SDL takes finger positions as fractions of the window, so points are divided by the size
// playWindowed sets: x 320 becomes 0.5 and y 90 becomes 0.25. Down and up use the same touch and
// finger ids, which makes them one finger.
void pushFinger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x / 640.0f;
    e.tfinger.y = y / 360.0f;
    e.tfinger.pressure = 1.0f;
    // SDL copies the event into its queue, so a local one will do.
    SDL_PushEvent(&e);
}

// Input from two sides at once, a script and SDL events from the window, must land in one
// recording that replays with neither of them present.
TEST(Replay, AWindowedRunWithAScriptAndAFingerReplaysHeadlessToTheSameEnd) {
    TempDir io;
    // The brake is let go on frame 60, before the finger goes down at about 70. The pause from 100
    // to 130 then falls while the finger is still held, so the recording has to carry a press
    // across a stopped clock.
    test::writeFile(io / "s.txt", "20 hold brake\n60 release brake\n" + std::string(kInterrupted));
    Options opt;
    opt.scene = "Gameplay";
    opt.seed = 4;
    opt.frames = 300;
    opt.script = (io / "s.txt").string();
    opt.dataDir = (io / "data").string();
    opt.record = (io / "window.rec").string();
    // A finger on the accelerator from the window, from about frame 70 to 250.
    float x = 0, y = 0;
    bool down = false, up = false;
    // Runs ahead of a frame. The two flags let one press and one release through: until the button
    // can be reached the press is tried again on the next frame, and the release waits until the
    // press has happened.
    const auto finger = [&](Engine& engine, uint64_t frame) {
        if (!down && frame >= 70 && centreOf(engine, "HUD/AcceleratorPedal", x, y)) {
            pushFinger(SDL_FINGERDOWN, x, y);
            down = true;
        } else if (down && !up && frame >= 250) {
            // x and y still hold the point found for the press, so the finger lifts where it went
            // down.
            pushFinger(SDL_FINGERUP, x, y);
            up = true;
        }
    };
    const Played windowed = playWindowed(opt, io, "windowed.json", finger);
    ASSERT_EQ(windowed.code, 0) << windowed.err;
    const std::string recording = test::readFile(io / "window.rec");
    EXPECT_NE(recording.find(" pointer down 1 "), std::string::npos) << "the window's finger is recorded\n"
                                                                     << recording;
    // Without this a finger that missed the pedal would leave both runs standing still, and they
    // would match all the same.
    EXPECT_GT(windowed.report["player"]["x"].get<double>(), 10.0) << "the finger drove the jeep";

    const Played replayed = playHeadless(replaying(io, "window.rec"), io, "replayed.json");
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(replayed.hash, windowed.hash);
    expectSameEnd(windowed.report, replayed.report, "the windowed run replayed headless");
}

// The recording is replayed against the very folder the recorded run saved to. That folder already
// holds what the run earned, so a replay that started from it would count the earnings twice, and
// one that wrote to it would change its bytes.
TEST(Replay, PlaysOnAStoreOfItsOwnAndLeavesTheSavedProgressAlone) {
    TempDir io;
    const auto data = io / "data";
    // One frame is enough to have the store created with its rows, which the UPDATE below needs:
    // it changes nothing if the key is missing.
    ASSERT_EQ(test::runRidgeline({"--headless", "--frames", "1", "--data-dir", data.string()}, io).exitCode, 0);
    {
        // A stored text with bytes that are not UTF-8, a quote, a backslash
        // and a '#', and a key named like nothing the game knows.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "UPDATE prefs SET value = CAST(x'4a22655c23ff0a70' AS TEXT) WHERE key = 'stage';"
                               "INSERT INTO prefs VALUES ('odd key #1', -7);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the game opens the file in its own process, so no handle of this test is
        // in the way.
        sqlite3_close(db);
    }
    const std::vector<std::string> drive{"--headless", "--scene", "Gameplay", "--autopilot",
                                         "--seed",     "2",       "--frames", "900"};
    std::vector<std::string> rec = drive;
    rec.insert(rec.end(), {"--data-dir", data.string(), "--record", (io / "r.rec").string(), "--report",
                           (io / "recorded.json").string()});
    ASSERT_EQ(test::runRidgeline(rec, io).exitCode, 0);
    const json recorded = test::readReport(io / "recorded.json");
    // Read after the recorded run, so its winnings are already in these bytes. The replay has to
    // leave them exactly so.
    const std::string saved = test::readFile(data / "prefs.sqlite3");

    const test::RunResult r = test::runRidgeline({"--headless", "--replay", (io / "r.rec").string(), "--data-dir",
                                                  data.string(), "--report", (io / "replayed.json").string()},
                                                 io);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json replayed = test::readReport(io / "replayed.json");
    expectSameEnd(recorded, replayed, "replayed from the recording's own save");
    // The unknown key was put in the store by hand, so it can reach the replay's save only by way
    // of the recording.
    EXPECT_EQ(replayed["prefs"]["odd key #1"], -7);
    EXPECT_EQ(test::readFile(data / "prefs.sqlite3"), saved) << "the replay's winnings are not the player's";
    // Had the run earned nothing, the unchanged store above would prove little.
    EXPECT_GT(recorded["prefs"]["coins"].get<int>(), 0);
}

// One good recording is made, then broken in a different way per case. A refusal means exit code
// 2, a single line on stderr that names file and line, and a store left untouched.
TEST(Replay, AFileThatIsNotAWholeRecordingOfThisGameExitsTwoNamingTheLine) {
    TempDir io;
    // A save to start from, so that the recording has one.
    ASSERT_EQ(test::runRidgeline({"--headless", "--frames", "1", "--data-dir", (io / "d").string()}, io).exitCode, 0);
    ASSERT_EQ(test::runRidgeline({"--headless", "--scene", "Gameplay", "--autopilot", "--seed", "3", "--frames", "200",
                                  "--data-dir", (io / "d").string(), "--record", (io / "good.rec").string()},
                                 io)
                  .exitCode,
              0);
    const std::string good = test::readFile(io / "good.rec");
    ASSERT_NE(good.find("\nsave coins "), std::string::npos) << good;
    // Breaks a copy of the good recording at the first place `from` occurs. If it is not there the
    // test fails, but the text comes back whole so that the list of cases can still be built.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    // The line of a text at which `needle` starts.
    auto lineOf = [](const std::string& text, const std::string& needle) {
        // Counts the line breaks ahead of the match and adds one, so lines start at 1. A needle
        // that itself starts with a line break matches at the end of the line before, and that
        // line's number is what comes back.
        const size_t at = text.find(needle);
        EXPECT_NE(at, std::string::npos) << needle;
        return static_cast<int>(
                   std::count(text.begin(), text.begin() + static_cast<long>(std::min(at, text.size())), '\n')) +
               1;
    };
    const int lines = static_cast<int>(std::count(good.begin(), good.end(), '\n'));
    // "\n0 " matches at the break that ends the header's last line, so one is added to reach the
    // first command of frame 0.
    const int firstCommand = lineOf(good, "\n0 ") + 1;
    struct Case {
        const char* what;
        std::string text;
        // Counted in the broken text, not in the good one.
        int line;  // where the message says it is
        std::string says;
    };
    // Expected lines follow from the edit. Without the seed line the commands move up by one, so
    // the first of them stands at firstCommand - 1, where the gap is noticed. Cutting 8 characters
    // removes "200 end" and its line break, which leaves lines - 1 lines. An inserted line takes
    // the number firstCommand, and one added after the end is lines + 1. The foreign bytes are
    // given with their length because the text would otherwise stop at its first zero byte.
    const std::vector<Case> cases{
        {"empty", "", 1, "not a Ridgeline recording: the file is empty"},
        {"a script", "5 hold accelerator\n", 1, "not a Ridgeline recording"},
        {"foreign bytes", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 1, "not a Ridgeline recording"},
        {"another format", replace("ridgeline-recording 1", "ridgeline-recording 2"), 1, "a recording of format 2"},
        {"another version", replace("version " RIDGELINE_VERSION, "version 0.0.1"), 2, "recorded by ridgeline 0.0.1"},
        {"no seed", replace("seed 3\n", ""), firstCommand - 1, "the recording's header has no seed line"},
        {"an unknown scene", replace("scene Gameplay", "scene Garage"), 4, "unknown scene 'Garage'"},
        {"a save that is no number", replace("save coins ", "save coins x"), lineOf(good, "save coins "),
         "save: expected a whole number"},
        {"an open quote", replace("save stage \"hills\"", "save stage \"hills"), lineOf(good, "save stage "),
         "a text in quotes must end"},
        {"cut short", good.substr(0, good.size() - 8), lines - 1, "the recording stops here without its end line"},
        {"cut after its header", good.substr(0, good.find("\n0 ") + 1), firstCommand - 1,
         "the recording stops here without its end line"},
        {"a broken line", replace("\n0 ", "\n0 pointer sideways 3 4\n0 "), firstCommand,
         "pointer takes down, move or up"},
        {"a line after the end", good + "201 key down b\n", lines + 1, "nothing may follow the end"},
    };
    const std::string saved = test::readFile(io / "d" / "prefs.sqlite3");
    for (const Case& c : cases) {
        test::writeFile(io / "bad.rec", c.text);
        const test::RunResult r = test::runRidgeline(
            {"--headless", "--replay", (io / "bad.rec").string(), "--data-dir", (io / "d").string()}, io);
        EXPECT_EQ(r.exitCode, 2) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("bad.rec:" + std::to_string(c.line) + ": " + c.says), std::string::npos)
            << c.what << ": " << r.err;
        // One line break means one message: the first fault found is not followed by others.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": one line\n" << r.err;
    }
    // The refused files were given with a real data folder, which must come through unchanged.
    EXPECT_EQ(test::readFile(io / "d" / "prefs.sqlite3"), saved);
    // A script is not a recording, nor a recording a script.
    const test::RunResult asScript = test::runRidgeline(
        {"--headless", "--script", (io / "good.rec").string(), "--data-dir", (io / "d").string()}, io);
    EXPECT_EQ(asScript.exitCode, 2);
    EXPECT_NE(asScript.err.find("good.rec:1: this is a recording of a run: play it with --replay"), std::string::npos)
        << asScript.err;
}

// Canvas points depend on the window's shape, so a recording made at 21:9 cannot be played on a
// 16:9 canvas. The shape decides, not the size.
TEST(Replay, ARunOfAWideWindowReplaysOnItsCanvasAndRefusesAWindowOfAnotherShape) {
    TempDir io;
    // PLAY pressed through the screen of a 21:9 window, where it stands
    // further right on the wider canvas than it does at 16:9.
    test::writeFile(io / "s.txt", "10 click OnStartPress\n");
    const std::string data = (io / "d").string();
    ASSERT_EQ(test::runRidgeline({"--headless", "--scene", "MainMenu", "--window", "2560x1080", "--frames", "120",
                                  "--script", (io / "s.txt").string(), "--data-dir", data, "--record",
                                  (io / "wide.rec").string(), "--report", (io / "recorded.json").string()},
                                 io)
                  .exitCode,
              0);
    const std::string recording = test::readFile(io / "wide.rec");
    EXPECT_NE(recording.find("\nwindow 2560x1080\n"), std::string::npos) << recording;
    const json recorded = test::readReport((io / "recorded.json").string());
    // Shows that the press did hit PLAY. If it had missed, the replays below would only be
    // compared with an idle menu.
    ASSERT_EQ(recorded["scene"], "Gameplay");

    struct Case {
        const char* what;
        std::vector<std::string> window;
        int code;
    };
    // 1280x540 is 2560x1080 halved, so the canvas is the same and the run plays. 1280x720 has
    // another ratio and is refused with code 2.
    for (const Case& c :
         {Case{"its own shape, unasked", {}, 0}, Case{"a smaller window of its shape", {"--window", "1280x540"}, 0},
          Case{"a 16:9 window", {"--window", "1280x720"}, 2}}) {
        std::vector<std::string> args{"--headless",
                                      "--replay",
                                      (io / "wide.rec").string(),
                                      "--data-dir",
                                      (io / "replay-data").string(),
                                      "--report",
                                      (io / "replayed.json").string()};
        args.insert(args.end(), c.window.begin(), c.window.end());
        // The cases share one report path, so the last one is removed: a replay that wrote none
        // must not be compared through its predecessor's file.
        std::filesystem::remove(io / "replayed.json");
        const test::RunResult r = test::runRidgeline(args, io);
        EXPECT_EQ(r.exitCode, c.code) << c.what << ": " << r.err;
        if (c.code == 0) {
            expectSameEnd(recorded, test::readReport((io / "replayed.json").string()), c.what);
        } else {
            EXPECT_NE(r.err.find("wide.rec:7: recorded in a 2560x1080 window"), std::string::npos) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line\n" << r.err;
        }
    }
}

// Moves one checking line of a good recording by a frame and leaves the input lines alone. The
// replay then plays as before but disagrees with what the file says, which is exit code 3, unlike
// the 2 for a file that cannot be read.
TEST(Replay, AReplayThatGoesAnotherWayStopsWithExitThreeNamingTheLine) {
    TempDir io;
    ASSERT_EQ(test::runRidgeline({"--headless", "--scene", "Gameplay", "--autopilot", "--seed", "6", "--frames", "900",
                                  "--data-dir", (io / "d").string(), "--record", (io / "good.rec").string()},
                                 io)
                  .exitCode,
              0);
    // The first time the autopilot lifted off the accelerator, said to be a
    // frame later: the presses still lift it on the frame they always did.
    std::string text = test::readFile(io / "good.rec");
    // The match starts at the space after the frame number, so the number is the text between the
    // start of the line and `at`.
    const size_t at = text.find(" pedal accelerator up\n");
    ASSERT_NE(at, std::string::npos) << text;
    const size_t start = text.rfind('\n', at) + 1;
    // For a line "120 pedal accelerator up" this reads 120, and the line is rewritten to say 121.
    const uint64_t frame = std::stoull(text.substr(start, at - start));
    // The number may grow by a digit, as from 99 to 100, which shifts what follows. Nothing before
    // `start` moves, so the search backwards from there stays right.
    text.replace(start, at - start, std::to_string(frame + 1));
    // The line that said the accelerator was down.
    const size_t said = text.rfind(" pedal accelerator down\n", start);
    // A pedal line holds until the next one for that pedal, so on the frame left uncovered the
    // earlier "down" still stands, and its line is the one the message names.
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(said), '\n')) + 1;
    test::writeFile(io / "bad.rec", text);
    const test::RunResult r = test::runRidgeline(
        {"--headless", "--replay", (io / "bad.rec").string(), "--report", (io / "r.json").string()}, io);
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("bad.rec:" + std::to_string(line) + ": after frame " + std::to_string(frame) +
                         " the accelerator is up, not down"),
              std::string::npos)
        << r.err;
    // Frames count from 0: a replay that stops after frame 120 has played 121. The report is
    // written although the run failed.
    EXPECT_EQ(test::readReport(io / "r.json")["frames"], frame + 1) << "it stops where it went another way";
}

}  // namespace
}  // namespace rl
