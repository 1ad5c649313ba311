// Headless with no screenshot to take, nothing of the world is ever drawn:
// the run is built without what only shows in it (the far scenery, the dust,
// sparks, flame and crash burst, the struts, the coins' flight). It is the
// very run a drawn one is, frame for frame, and its screen shows and answers
// the same: the same state after every frame, the same report to the last
// label's place, through crashes, the rescue's ad and replays.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/game.hpp"
#include "app/report.hpp"
#include "platform/core/engine.hpp"
#include "run_binary.hpp"
#include "state_hash.hpp"

namespace rl {
namespace {

using nlohmann::json;

struct Played {
    int code = -1;
    uint64_t hash = 0;    // the run's state after every frame
    uint64_t screen = 0;  // what its screen shows and where, every sixth frame
    json report;
};

Played play(Options opt, const test::TempDir& io, const std::string& name, bool screenshot) {
    opt.headless = true;
    opt.dataDir = (io / (name + "-data")).string();
    opt.report = (io / (name + ".json")).string();
    // A screenshot taken at the end has the whole world built and drawn.
    if (screenshot) opt.screenshot = (io / (name + ".png")).string();
    test::StateHash h, screen;
    std::ostringstream out, err;
    Played p;
    p.code = runGame(opt, out, err, {}, [&](Engine& e, uint64_t frame) {
        h.add(e);
        // A stop panel coming in is pressed where it stands as it comes.
        if (frame % 6 != 0) return;
        const std::string shown = buildReport(e)["showing"].dump();
        screen.bytes(shown.data(), shown.size());
    });
    p.hash = h.h;
    p.screen = screen.h;
    p.report = test::readReport(opt.report);
    // What differs by design: the timings.
    p.report.erase("benchmark");
    return p;
}

TEST(HeadlessWorld, WithNoScreenshotTheRunAndItsScreenAreThoseOfADrawnOne) {
    struct Case {
        const char* what;
        uint64_t seed;
        double seconds;
    };
    // The benchmark's driver takes the rescue, watches the ad, continues and
    // replays through the screen whenever a run ends.
    const Case cases[] = {
        {"ten minutes with a rescue and a replay", 44, 600.0},
        {"a minute and a half", 2, 90.0},
        {"another seed", 11, 120.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir io;
        Options opt;
        opt.scene = "Gameplay";
        opt.autopilot = true;
        opt.benchmark = true;
        opt.seed = c.seed;
        opt.seconds = c.seconds;
        const Played unseen = play(opt, io, "unseen", false);
        const Played drawn = play(opt, io, "drawn", true);
        ASSERT_EQ(unseen.code, 0);
        ASSERT_EQ(drawn.code, 0);
        EXPECT_EQ(unseen.hash, drawn.hash) << "the same state after every frame";
        EXPECT_EQ(unseen.screen, drawn.screen) << "the same screen as it goes";
        EXPECT_EQ(unseen.report, drawn.report) << unseen.report.dump() << "\n" << drawn.report.dump();
    }
}

}  // namespace
}  // namespace rl
