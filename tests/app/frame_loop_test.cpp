// The loop core: whole logic frames of 1/60 s in every mode, so a window and
// a headless run fed the same presses on the same frames are the same run.

#include "app/frame_loop.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/game.hpp"
#include "state_hash.hpp"
#include "test_engine.hpp"
#include "windowed_child.hpp"

namespace rl {
namespace {

// The frames each pass runs, for passes of these real durations.
struct Passes {
    test::TestEngine t;
    FrameLoop loop;
    std::vector<uint64_t> seen;  // the frames that ran, by number
    explicit Passes(FrameLoop::Pace pace) : loop(t.engine, pace) {
        t.load("Empty", [](Scene&) {});
        loop.setAfterFrame([this](uint64_t f) {
            seen.push_back(f);
            return true;
        });
    }
};

TEST(FrameLoop, EveryFrameIsASixtiethOfASecondWhateverThePassTook) {
    struct Case {
        FrameLoop::Pace pace;
        double elapsed;
        bool active;
        int frames;  // in ten passes
    };
    const std::vector<Case> cases{
        {FrameLoop::Pace::PerPass, 0.0, true, 10},          // headless: as fast as it goes
        {FrameLoop::Pace::PerPass, 0.5, false, 10},         // the benchmark: one a pass, come what may
        {FrameLoop::Pace::RealTime, 1.0 / 60.0, true, 10},  // a 60 Hz display
        {FrameLoop::Pace::RealTime, 1.0 / 120.0, true, 5},  // a 120 Hz one: every other pass
        {FrameLoop::Pace::RealTime, 1.0 / 30.0, true, 20},  // a slow machine catches up
        {FrameLoop::Pace::RealTime, 1.0, true, 60},         // a stall: a tenth of a second a pass at most
        {FrameLoop::Pace::RealTime, 1.0 / 60.0, false, 0},  // in the background: nothing
    };
    for (const Case& c : cases) {
        Passes p(c.pace);
        for (int i = 0; i < 10; ++i) p.loop.pass(c.elapsed, c.active);
        EXPECT_NEAR(static_cast<double>(p.loop.frames()), c.frames, c.frames / 10 + 0.0)
            << "pace " << static_cast<int>(c.pace) << ", passes of " << c.elapsed << " s, active " << c.active;
        EXPECT_NEAR(p.t.engine.time().unscaledSeconds(), static_cast<double>(p.loop.frames()) / 60.0, 1e-9);
        for (size_t i = 0; i < p.seen.size(); ++i) EXPECT_EQ(p.seen[i], i);
    }
}

TEST(FrameLoop, TheBackgroundIsNotMadeUpAndAStopEndsThePassAtThatFrame) {
    Passes p(FrameLoop::Pace::RealTime);
    p.loop.pass(1.0 / 60.0, true);
    for (int i = 0; i < 30; ++i) p.loop.pass(1.0 / 60.0, false);
    EXPECT_EQ(p.loop.pass(1.0 / 60.0, true), 1) << "half a second in the background runs no frame later";
    p.loop.setAfterFrame([&](uint64_t f) { return f < 3; });
    EXPECT_EQ(p.loop.pass(0.1, true), 2) << "frames 2 and 3 run; the stop after 3 ends the pass";
    EXPECT_TRUE(p.loop.stopped());
    EXPECT_EQ(p.loop.pass(0.1, true), 0);
    EXPECT_EQ(p.t.engine.time().frameCount(), 4u);
}

// A script that drives through the pedals, the booster key and a tap on the
// pause button and back, in a 16:9 window of 640x360 points.
constexpr const char* kDrive =
    "5 hold accelerator\n"
    "90 key down b\n"
    "91 key up b\n"
    "150 click OnPausePress\n"
    "170 click OnResumePress\n"
    "200 release accelerator\n"
    "205 hold brake\n"
    "240 release brake\n"
    "245 touch down 1 600 330\n"
    "300 touch up 1 600 330\n";

TEST(FrameLoop, AWindowAndAHeadlessRunOfTheSameScriptAreTheSameRunFrameForFrame) {
    test::TempDir io;
    test::writeFile(io / "s.txt", kDrive);
    Options opt;
    opt.scene = "Gameplay";
    opt.script = (io / "s.txt").string();
    opt.seed = 21;
    opt.frames = 330;
    opt.mute = true;
    opt.windowWidth = 640;
    opt.windowHeight = 360;
    // The state after every frame, hashed.
    auto hashing = [](test::StateHash& h) { return [&h](Engine& e, uint64_t) { h.add(e); }; };

    test::StateHash headless;
    opt.headless = true;
    opt.dataDir = (io / "headless").string();
    std::ostringstream out, err;
    ASSERT_EQ(runGame(opt, out, err, {}, hashing(headless)), 0) << err.str();

    test::StateHash windowed;
    opt.headless = false;
    opt.dataDir = (io / "windowed").string();
    const test::ChildRun r =
        test::runWindowed(io, opt, {}, hashing(windowed), [&] { return std::to_string(windowed.h); });
    ASSERT_TRUE(r.exited) << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.note, std::to_string(headless.h));
}

TEST(FrameLoop, AWindowInTheBackgroundRunsNoFrameAndDoesNotMakeTheTimeUpAfter) {
    test::TempDir io;
    Options opt;
    opt.scene = "Gameplay";
    opt.autopilot = true;
    opt.seed = 2;
    opt.frames = 120;
    opt.mute = true;
    opt.windowWidth = 640;
    opt.windowHeight = 360;
    opt.dataDir = (io / "d").string();
    // Focus goes at frame 60 and comes back after half a second of real time.
    using Clock = std::chrono::steady_clock;
    Clock::time_point left{};
    const Clock::time_point started = Clock::now();
    double away = 0.0;
    const auto focus = [&](Engine&, uint64_t frame) {
        auto push = [](Uint8 what) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = what;
            SDL_PushEvent(&e);
        };
        // Should the window never come back, the test ends all the same.
        if (Clock::now() - started > std::chrono::seconds(20)) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        if (frame == 60 && left == Clock::time_point{}) {
            push(SDL_WINDOWEVENT_FOCUS_LOST);
            left = Clock::now();
        } else if (frame == 60 && away == 0.0 && Clock::now() - left > std::chrono::milliseconds(500)) {
            away = std::chrono::duration<double>(Clock::now() - left).count();
            push(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
    };
    // Unscaled time after each frame: exactly its share of frames.
    std::string off;
    const auto clock = [&](Engine& e, uint64_t frame) {
        const double want = static_cast<double>(frame + 1) / 60.0;
        if (off.empty() && std::abs(e.time().unscaledSeconds() - want) > 1e-9)
            off = "frame " + std::to_string(frame) + ": " + std::to_string(e.time().unscaledSeconds()) + " s";
    };
    const test::ChildRun r = test::runWindowed(
        io, opt, focus, clock, [&] { return std::to_string(away) + " " + (off.empty() ? "in step" : off); });
    ASSERT_TRUE(r.exited) << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream said(r.note);
    double wasAway = 0;
    std::string rest;
    said >> wasAway;
    std::getline(said >> std::ws, rest);
    EXPECT_GE(wasAway, 0.5) << "the focus came back: " << r.note;
    EXPECT_EQ(rest, "in step") << "game time stood still in the background and was not made up";
}

}  // namespace
}  // namespace rl
