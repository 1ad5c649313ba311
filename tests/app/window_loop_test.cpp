// The windowed loop itself, on SDL's offscreen video driver (a real window
// object without a display): real frame times, drawing, and presses that
// arrive as SDL mouse and finger events, pushed where the report says the
// buttons are, from the splash through PLAY into a run.
//
// The loop runs in a child process: the offscreen driver loads the system's
// GL libraries, whose allocations outlive any leak check, and the child ends
// with _exit so that they go with it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "app/game.hpp"
#include "app/report.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "run_binary.hpp"

namespace rl {
namespace {

// The centre of a showing button that a press reaches, in window points.
bool reachableCentre(Engine& engine, const std::string& path, float& x, float& y) {
    const nlohmann::json r = buildReport(engine);
    for (const auto& e : r["showing"]) {
        if (e["path"] != path || !e.value("reachable", false)) continue;
        x = e["rect"]["x"].get<float>() + e["rect"]["w"].get<float>() / 2;
        y = e["rect"]["y"].get<float>() + e["rect"]["h"].get<float>() / 2;
        return true;
    }
    return false;
}

void pushMouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    SDL_PushEvent(&e);
}

// Finger positions are fractions of the window.
void pushFinger(Uint32 type, SDL_FingerID id, float x, float y, int windowW, int windowH) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / static_cast<float>(windowW);
    e.tfinger.y = y / static_cast<float>(windowH);
    e.tfinger.pressure = 1.0f;
    SDL_PushEvent(&e);
}

TEST(WindowLoop, AMouseAndAFingerGetFromTheSplashIntoARun) {
    test::TempDir io;
    Options opt;
    opt.dataDir = (io / "d").string();
    opt.report = (io / "r.json").string();
    opt.mute = true;
    opt.windowWidth = 1024;  // 4:3: the canvas sits between bars above and below
    opt.windowHeight = 768;
    opt.seconds = 60.0;  // a limit, should the run never get there
    opt.seed = 9;

    enum class Step { Splash, Menu, PlayDown, Run, Driving, Done };
    Step step = Step::Splash;
    std::string lastScene;
    uint64_t drivingFrom = 0;
    double drivingSince = 0.0;  // game seconds: frames are as long as drawing takes
    float x = 0, y = 0;
    const auto drive = [&](Engine& engine, uint64_t frame) {
        const std::string scene = engine.activeSceneName();
        switch (step) {
            case Step::Splash:
                // The continue control, clicked with the mouse once it shows.
                if (reachableCentre(engine, "Canvas/ContinueButton", x, y)) {
                    pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
                    pushMouse(SDL_MOUSEBUTTONUP, x, y);
                    step = Step::Menu;
                }
                break;
            case Step::Menu:
                // PLAY, touched with a finger that lifts a frame later.
                if (scene == "MainMenu" && reachableCentre(engine, "Canvas/HomeScreen/Start", x, y)) {
                    pushFinger(SDL_FINGERDOWN, 11, x, y, opt.windowWidth, opt.windowHeight);
                    step = Step::PlayDown;
                }
                break;
            case Step::PlayDown:
                pushFinger(SDL_FINGERUP, 11, x, y, opt.windowWidth, opt.windowHeight);
                step = Step::Run;
                break;
            case Step::Run:
                // The gas pedal, held down with another finger.
                if (scene == "Gameplay" && reachableCentre(engine, "HUD/AcceleratorPedal", x, y)) {
                    pushFinger(SDL_FINGERDOWN, 12, x, y, opt.windowWidth, opt.windowHeight);
                    drivingFrom = frame;
                    drivingSince = engine.time().gameSeconds();
                    step = Step::Driving;
                }
                break;
            case Step::Driving:
                if (frame >= drivingFrom + 120 && engine.time().gameSeconds() > drivingSince + 1.5) {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    SDL_PushEvent(&quit);
                    step = Step::Done;
                }
                break;
            case Step::Done:
                break;
        }
        lastScene = scene;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        std::ostringstream out, err;
        const int code = runGame(opt, out, err, drive);
        test::writeFile(io / "child.txt", std::to_string(static_cast<int>(step)) + " " + lastScene + "\n" + err.str());
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const std::string said = test::readFile(io / "child.txt");
    ASSERT_TRUE(WIFEXITED(status)) << "the loop died: " << said;
    ASSERT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_EQ(said.substr(0, 2), std::to_string(static_cast<int>(Step::Done)) + " ")
        << "stopped at step, scene: " << said;
    const auto j = test::readReport(io / "r.json");
    EXPECT_EQ(j["scene"], "Gameplay");
    EXPECT_EQ(j["player"]["name"], "jeep");
    EXPECT_GT(j["player"]["x"].get<double>(), 3.0) << "the held pedal drives the jeep";
}

// A phone may end an app it sent to the background without a word: the run
// so far is kept as the window goes to the background, so that the best run
// is there however the game then ends (here, at once, with no quitting).
TEST(WindowLoop, TheRunSoFarIsKeptAsTheWindowGoesToTheBackground) {
    test::TempDir io;
    Options opt;
    opt.dataDir = (io / "d").string();
    opt.mute = true;
    opt.windowWidth = 1280;
    opt.windowHeight = 720;
    opt.seconds = 60.0;  // a limit, should the run never get there
    opt.seed = 4;
    opt.scene = "Gameplay";
    opt.autopilot = true;
    // In the background no game frame runs: the loop's passes are counted.
    int passesSinceHidden = -1;
    const auto drive = [&](Engine& engine, uint64_t) {
        if (passesSinceHidden < 0 && engine.time().gameSeconds() > 6.0) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&e);
            passesSinceHidden = 0;
        } else if (passesSinceHidden >= 0 && ++passesSinceHidden > 3) {
            std::fflush(nullptr);
            _exit(0);  // ended from outside: nothing of the game's own ending runs
        }
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        std::ostringstream out, err;
        const int code = runGame(opt, out, err, drive);
        test::writeFile(io / "child.txt", err.str());
        _exit(code == 0 ? 3 : code);  // the run should have been ended in the background
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << test::readFile(io / "child.txt");
    const std::filesystem::path kept = io / "d" / "best-run-jeep-hills.txt";
    ASSERT_TRUE(std::filesystem::exists(kept)) << "no best run kept";
    const std::string best = test::readFile(kept);
    const size_t at = best.find("\ndistance ");
    ASSERT_NE(at, std::string::npos) << best;
    EXPECT_GT(std::stof(best.substr(at + 10)), 10.0f) << "six seconds of the autopilot's driving";
}

}  // namespace
}  // namespace rl
