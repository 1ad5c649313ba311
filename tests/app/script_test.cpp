// Script presses through the built binary: every one goes through the hit
// test, in window points of the --window the canvas is fitted into.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/canvas_fit.hpp"
#include "run_binary.hpp"

namespace rl {
namespace {

using test::runRidgeline;
using test::TempDir;

// A run of the built binary and its report, which stays null when none was written.
struct Played {
    test::RunResult result;
    nlohmann::json report;
};

// Runs one script with seed 5. Calls that share a TempDir also share the data folder "d", so what
// one play saves is there for the next. The script is named s.txt, which the expected messages
// rely on.
Played play(TempDir& io, const std::string& script, std::vector<std::string> args) {
    test::writeFile(io / "s.txt", script);
    // Removes the last play's report, so that a refused run cannot be judged by it.
    std::filesystem::remove(io / "r.json");
    args.insert(args.end(), {"--headless", "--seed", "5", "--data-dir", (io / "d").string(), "--script",
                             (io / "s.txt").string(), "--report", (io / "r.json").string()});
    Played r;
    r.result = runRidgeline(args, io);
    if (std::filesystem::exists(io / "r.json")) r.report = test::readReport(io / "r.json");
    return r;
}

TEST(ScriptPresses, MalformedPressesExitTwoNamingTheLine) {
    TempDir io;
    for (const char* text : {"0 tap 100\n", "0 tap x 100\n", "0 tap nan 3\n", "0 tap 1e99 3\n", "0 touch down -1 5 5\n",
                             "0 touch press 1 5 5\n", "0 touch up 1 5\n", "0 drag 0 0 10 10 0\n", "0 drag 0 0 10 10\n",
                             "0 drag 0 0 10 10 2.5\n"}) {
        const Played r = play(io, std::string("# presses\n") + text, {"--frames", "5"});
        EXPECT_EQ(r.result.exitCode, 2) << text;
        EXPECT_NE(r.result.err.find("s.txt:2:"), std::string::npos) << text << r.result.err;
    }
}

// These scripts are well formed, so they are not refused with 2 at the start. The run begins and
// stops with 3 at the press that cannot be made.
TEST(ScriptPresses, APressThePlayerCouldNotMakeExitsThreeSayingWhatIsOnTop) {
    TempDir io;
    struct Case {
        const char* scene;
        const char* script;
        const char* says;
    };
    for (const Case& c : {
             // The purchase popup covers the home screen.
             Case{"MainMenu", "1 click OnRightArrowClick\n2 click HighlightedLockClick\n3 click OnStartPress\n",
                  "s.txt:3: click OnStartPress: button Canvas/HomeScreen/Start (OnStartPress) is covered by panel "
                  "Canvas/BuyPopup"},
             // Paused: the panel covers the pedals.
             Case{"Gameplay", "1 click OnPausePress\n2 hold accelerator\n",
                  "s.txt:2: hold accelerator: button HUD/AcceleratorPedal (OnAcceleratorHoldDown) is covered by "
                  "panel HUD/PausePanel"},
             Case{"Gameplay", "1 touch up 4 10 10\n", "s.txt:1: finger 4 is not down"},
             Case{"Gameplay", "1 touch down 4 10 10\n2 touch down 4 10 10\n", "s.txt:2: finger 4 is already down"},
         }) {
        const Played r = play(io, c.script, {"--scene", c.scene, "--frames", "30"});
        EXPECT_EQ(r.result.exitCode, 3) << c.script;
        EXPECT_NE(r.result.err.find(c.says), std::string::npos) << r.result.err;
        EXPECT_TRUE(r.report.is_object()) << "the report is still written";
    }
}

// The pointer leads into the report passed in and is good only as long as that report lives. It is
// null for something that is not showing, which is how a test sees that a popup has closed.
const nlohmann::json* entry(const nlohmann::json& report, const std::string& path) {
    for (const auto& e : report["showing"])
        if (e["path"] == path) return &e;
    return nullptr;
}

// Written the way the script's commands take a point: x 100 and w 50 give "125.000000" for X.
std::string centreOf(const nlohmann::json& rect) {
    const double x = rect["x"].get<double>() + rect["w"].get<double>() / 2;
    const double y = rect["y"].get<double>() + rect["h"].get<double>() / 2;
    return std::to_string(x) + " " + std::to_string(y);
}

// Where the report says a button is, in window points of that window: "X Y".
std::string reportedCentre(TempDir& io, const std::string& window, const std::string& path,
                           const char* scene = "MainMenu") {
    // Two idle frames are enough to have the screen laid out and reported. A button that is not
    // showing gives "-1 -1", a point outside the window, so a tap there cannot hit it by chance.
    const Played r = play(io, "", {"--scene", scene, "--window", window, "--frames", "2"});
    const nlohmann::json* e = entry(r.report, path);
    return e ? centreOf((*e)["rect"]) : "-1 -1";
}

TEST(ScriptPresses, TapsLandInWindowPointsOfThePhoneShapedWindow) {
    TempDir io;
    const std::string phone = "844x390", ultraWide = "3840x1080", upright = "390x844";
    // PLAY where the report puts it on a wide phone, whose screen the canvas
    // fills; a monitor of 32:9, where the canvas stops growing and leaves bars
    // at the sides; and the same phone upright, where the turn-your-phone
    // screen is all there is.
    const std::string playOnPhone = reportedCentre(io, phone, "Canvas/HomeScreen/Start");
    struct Case {
        const char* what;
        std::string window;
        std::string tap;
        const char* scene;  // after 90 frames
    };
    // The point measured on the turned phone is used twice: it opens the run there, and does
    // nothing on the upright phone. The other misses are a tap in the side bar and one on the
    // upright screen.
    for (const Case& c : {Case{"on PLAY", phone, playOnPhone, "Gameplay"},
                          Case{"on PLAY of the ultra-wide window", ultraWide,
                               reportedCentre(io, ultraWide, "Canvas/HomeScreen/Start"), "Gameplay"},
                          Case{"in the bar beside its canvas", ultraWide, "300 1000", "MainMenu"},
                          Case{"on PLAY's place with the phone upright", upright, "300 700", "MainMenu"},
                          Case{"on PLAY's place of the turned phone, upright", upright, playOnPhone, "MainMenu"}}) {
        // The tap comes on frame 1, and the rest of the 90 frames give the change of scene time to
        // finish.
        const Played r =
            play(io, "1 tap " + c.tap + "\n", {"--scene", "MainMenu", "--window", c.window, "--frames", "90"});
        ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
        EXPECT_EQ(r.report["scene"], c.scene) << c.what;
    }
}

TEST(ScriptPresses, PointerPressesLandOnCanvasPointsOfTheWindowsCanvas) {
    TempDir io;
    // A press as a recording replays it, at a point of the canvas, which the
    // window's shape sets: PLAY keeps to the bottom right corner, so on the
    // wider canvas of a 21:9 window it stands further right.
    struct Case {
        const char* window;
        const char* at;
        const char* scene;  // after 90 frames
    };
    // 1280 - 1090 leaves 190 to the right edge. With the canvas 720 high, a 2560x1080 window makes
    // it about 1707 wide, and 1707 - 1516 is again about 190. 640x360 has the shape of 1280x720,
    // so the same point works, while 1090 on the wide canvas falls short of the button.
    for (const Case& c : {Case{"1280x720", "1090 652", "Gameplay"}, Case{"640x360", "1090 652", "Gameplay"},
                          Case{"2560x1080", "1516 652", "Gameplay"}, Case{"2560x1080", "1090 652", "MainMenu"},
                          Case{"390x844", "1090 652", "MainMenu"}}) {
        const std::string at = c.at;
        // Down and up carry the same id and point, which makes them one complete press.
        const Played r = play(io, "1 pointer down 9 " + at + "\n2 pointer up 9 " + at + "\n",
                              {"--scene", "MainMenu", "--window", c.window, "--frames", "90"});
        ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
        EXPECT_EQ(r.report["scene"], c.scene) << c.window << " at " << c.at;
    }
}

// The pedal and time lines press nothing: they state what must be true after their frame. A wrong
// statement stops the run with 3, a malformed line is refused with 2, and an end line sets the
// length of the run.
TEST(ScriptLines, WhatARunDidIsCheckedOnItsFrameAndTheEndEndsTheRun) {
    TempDir io;
    struct Case {
        const char* script;
        int code;
        const char* says;  // on stderr
        int frames;        // in the report
    };
    // Frames count from 0, so a run stopped after frame 5 reports 6, and one stopped after frame 6
    // reports 7. "40 end" plays frames 0 to 39 and so reports 40, ahead of the 60 on the command
    // line. Statements are checked after the frame's own input: a hold on frame 5 already reads as
    // down on frame 5.
    const std::vector<Case> cases{
        {"5 hold accelerator\n5 pedal accelerator down\n5 pedal brake up\n5 time running\n", 0, "", 60},
        {"5 hold accelerator\n5 pedal accelerator up\n", 3,
         "s.txt:2: after frame 5 the accelerator is down, not up as this line says", 6},
        // A pause pressed in frame 5 stops the clock from frame 6 on.
        {"5 click OnPausePress\n5 time running\n6 time running\n", 3,
         "s.txt:3: after frame 6 game time is stopped, not running", 7},
        {"5 hold brake\n40 end\n", 0, "", 40},
        // Malformed lines, each named.
        {"0 pointer down -1 5 5\n", 2, "s.txt:1: pointer: ID must be", 0},
        {"0 pointer press 1 5 5\n", 2, "s.txt:1: pointer takes down, move or up", 0},
        {"0 pointer up 1 5\n", 2, "s.txt:1: pointer takes", 0},
        {"0 pedal gas down\n", 2, "s.txt:1: pedal takes accelerator or brake", 0},
        {"0 time later\n", 2, "s.txt:1: time takes running or stopped", 0},
        {"0 end\n", 2, "s.txt:1: end: a run lasts at least one frame", 0},
        {"5 key down b\n5 end\n", 2, "s.txt:2: end after 5 frames comes before the command of frame 5", 0},
        {"5 end\n6 key down b\n", 2, "s.txt:2: nothing may follow the end on line 1", 0},
        {"5 key down \"b\n", 2, "s.txt:1: a text in quotes must end with a quote", 0},
        {"ridgeline-recording 1\n", 2, "s.txt:1: this is a recording of a run: play it with --replay", 0},
    };
    for (const Case& c : cases) {
        const Played r = play(io, c.script, {"--scene", "Gameplay", "--frames", "60"});
        EXPECT_EQ(r.result.exitCode, c.code) << c.script << r.result.err;
        EXPECT_NE(r.result.err.find(c.says), std::string::npos) << c.script << r.result.err;
        // 0 marks a script refused before the run, for which there are no frames to compare.
        if (c.frames > 0) {
            EXPECT_EQ(r.report["frames"], c.frames) << c.script;
        }
    }
}

// What counts is where a finger goes down. It keeps that pedal while it slides elsewhere, and does
// not pick up one it slides onto later.
TEST(ScriptPresses, FingersAndDragsHoldThePedalsTheyWentDownOn) {
    TempDir io;
    // Measured in a 1280x720 window, while the plays below give no --window. The point holds as
    // long as the default window puts the pedal in the same place.
    const std::string gas = reportedCentre(io, "1280x720", "HUD/AcceleratorPedal", "Gameplay");
    struct Case {
        const char* what;
        std::string script;
        bool drives;
    };
    const Case cases[] = {
        {"a finger held on the gas", "0 touch down 3 " + gas + "\n240 touch up 3 " + gas + "\n", true},
        {"a finger that slides off keeps it",
         "0 touch down 3 " + gas + "\n10 touch move 3 640 300\n240 touch up 3 640 300\n", true},
        {"a drag from the gas to the sky", "0 drag " + gas + " 640 200 240\n", true},
        {"a drag that starts in the sky", "0 drag 640 200 " + gas + " 240\n", false},
    };
    for (const Case& c : cases) {
        // 241 frames are numbers 0 to 240, so the release on frame 240 is still played.
        const Played r = play(io, c.script, {"--scene", "Gameplay", "--frames", "241"});
        ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
        // Compares two truths, so the same line asks for more than 10 when the press should drive,
        // and for no more than 10 when it should not.
        EXPECT_EQ(r.report["player"]["x"].get<double>() > 10.0, c.drives) << c.what << ": " << r.report["player"]["x"];
    }
}

TEST(ScriptPresses, ClickNamesAControlThatActsAsTheFingerGoesDownByItsDownHandler) {
    TempDir io;
    // From a standstill with no pedal held, only the booster moves the vehicle.
    struct Case {
        const char* script;
        bool moves;
    };
    // The empty script is the yardstick: it shows that the vehicle does not get past 1.0 by itself
    // within 120 frames, so that the distance in the second case is the booster's doing.
    for (const Case& c : {Case{"", false}, Case{"30 click OnBoosterPress\n", true}}) {
        const Played r = play(io, c.script, {"--scene", "Gameplay", "--frames", "120"});
        ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
        EXPECT_EQ(r.report["player"]["x"].get<double>() > 1.0, c.moves) << c.script << r.report["player"]["x"];
    }
    // Paused, the pause panel covers it, and the click says so.
    const Played paused =
        play(io, "1 click OnPausePress\n2 click OnBoosterPress\n", {"--scene", "Gameplay", "--frames", "5"});
    EXPECT_EQ(paused.result.exitCode, 3);
    EXPECT_NE(paused.result.err.find("s.txt:2: click OnBoosterPress: button HUD/BoosterButton"), std::string::npos)
        << paused.result.err;
}

// Opens the purchase popup on a phone-shaped window, checks the reported places, then taps at one
// of them to see that the report and the hit test agree.
TEST(ReportRects, SayWhereButtonsAreAndWhichOnesATapCanReach) {
    TempDir io;
    const std::vector<std::string> phone{"--scene", "MainMenu", "--window", "844x390", "--frames", "30"};
    const std::string openPopup = "1 click OnRightArrowClick\n2 click HighlightedLockClick\n";
    const Played open = play(io, openPopup, phone);
    ASSERT_EQ(open.result.exitCode, 0) << open.result.err;
    const nlohmann::json* yes = entry(open.report, "Canvas/BuyPopup/Yes");
    const nlohmann::json* start = entry(open.report, "Canvas/HomeScreen/Start");
    // Both pointers are followed below, so a missing entry has to end the test here.
    ASSERT_TRUE(yes && start);
    EXPECT_TRUE((*yes)["reachable"].get<bool>());
    // Two separate questions: PLAY is still enabled, but a tap at its place would meet the popup
    // first.
    EXPECT_TRUE((*start)["interactable"].get<bool>());
    EXPECT_FALSE((*start)["reachable"].get<bool>()) << "the popup covers it";
    // The popup sits in the middle of the phone's screen, its YES in the
    // lower half, left of the middle.
    const auto& card = entry(open.report, "Canvas/BuyPopup")->at("rect");
    // Half of 844 is 422, and the card's middle may be off by one point because its edges are read
    // as whole numbers.
    EXPECT_NEAR(card["x"].get<int>() + card["w"].get<int>() / 2.0, 844 / 2.0, 1.0);
    EXPECT_NEAR(card["y"].get<int>() + card["h"].get<int>() / 2.0, 390 / 2.0, 1.0);
    // A reference into open.report, used again for the tap below, so `open` has to stay in place
    // until then.
    const auto& r = (*yes)["rect"];
    EXPECT_GT(r["y"].get<int>(), 390 / 2);
    EXPECT_LT(r["y"].get<int>() + r["h"].get<int>(), 390);
    EXPECT_LT(r["x"].get<int>() + r["w"].get<int>(), 844 / 2);
    EXPECT_EQ(entry(open.report, "Canvas/BuyPopup/Question")->at("text"),
              "WOULD YOU LIKE TO PURCHASE THIS DIRT BIKE FOR 50,000 COINS?");

    // A tap at the reported centre is the YES a finger would press.
    const Played bought = play(io, openPopup + "3 tap " + centreOf(r) + "\n", phone);
    // This second run starts from the beginning on the same store. The first one opened the popup
    // without answering it, so the coins were still there to spend.
    ASSERT_EQ(bought.result.exitCode, 0) << bought.result.err;
    EXPECT_EQ(bought.report["prefs"]["bike"], 1);
    // The price took the whole balance, so the purchase must work when the coins are exactly
    // enough.
    EXPECT_EQ(bought.report["prefs"]["coins"], 0);
    EXPECT_EQ(entry(bought.report, "Canvas/BuyPopup"), nullptr) << "closed";
}

}  // namespace
}  // namespace rl
