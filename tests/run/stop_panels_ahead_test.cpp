// What a run may show later, the stop panels, the house ad and the run's
// popups, is made ahead while the run is drawn: the frame a panel, the ad or
// a popup first shows paints no picture, makes no texture and rasterises none
// of its labels, and shows the same pixels as a renderer that made everything
// on demand. So is the scenery of the ground laid ahead, before it comes into
// sight.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "app/autopilot.hpp"
#include "content/art/sprite_art.hpp"
#include "front_door.hpp"
#include "live_run.hpp"
#include "platform/render/sdl/video.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/anim_controller.hpp"
#include "progress/store_keys.hpp"
#include "terrain/ground_manager.hpp"

namespace rl {
namespace {

// Two read-outs' new digits, fill and rim each.
constexpr int kReadoutDigits = 4;
// A stop panel's distance and what is left to the goal follow the run to
// the frame it shows (a crashed car still slides), and fade in whole: two
// labels the frame may meet new. A label costs a tenth of a millisecond.
constexpr int kRunFigures = 2;

// A live run drawn into an offscreen surface of a screen's size.
struct DrawnRun {
    test::LiveRun run;
    SpriteLibrary library;
    std::unique_ptr<Video> video;

    DrawnRun(int width, int height, const std::function<void(PrefsStore&)>& prepare = {}) : run({}, prepare) {
        registerGameSprites(library);
        run.t.engine.setWindowSize(width, height);
        video = Video::openOffscreen(run.t.log, library, width, height);
    }
    void frame() {
        run.t.frames(1);
        video->render(run.t.scene());
    }
    // What drawing has made so far: pictures, textures, labels.
    struct Made {
        int pictures, textures, texts;
        friend bool operator==(const Made& a, const Made& b) {
            return a.pictures == b.pictures && a.textures == b.textures && a.texts == b.texts;
        }
    };
    Made made() const {
        const Video::Work w = video->work();
        return {library.generatedCount(), w.texturesMade, w.textsRasterised};
    }
    // Draws the same frame again until everything that may show later is
    // made. The making runs on a worker thread of the lowest priority, which
    // a loaded machine starves for a while: generous, a loaded machine is
    // slow, not wrong. The run stands still meanwhile, so that where it is
    // when a panel shows does not hang on how long the worker took.
    bool madeAhead() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < until) {
            video->render(run.t.scene());
            if (video->work().aheadWaiting == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Draws frames until `name` shows (`shows`, or else as soon as it is
    // showing), for at most `frames`; true when that frame made nothing of it.
    ::testing::AssertionResult firstShowMadeNothing(const char* name,
                                                    const std::function<bool(const SceneObject&)>& shows = {},
                                                    int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            const Made before = made();
            frame();
            SceneObject* o = run.t.scene().find(name);
            if (o == nullptr || !o->showing() || (shows && !shows(*o))) continue;
            const Made after = made();
            // The run's read-outs under the panel may reach a figure with a
            // new digit in the same frame (a run of a few pixels, its fill
            // and rim each a label), and the panel's figures a new distance;
            // the panel's own dozen labels are made.
            if (after.pictures == before.pictures && after.textures == before.textures &&
                after.texts - before.texts <= kReadoutDigits + kRunFigures)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure()
                   << name << " showed with " << after.pictures - before.pictures << " pictures painted, "
                   << after.textures - before.textures << " textures made, " << after.texts - before.texts
                   << " labels rasterised";
        }
        return ::testing::AssertionFailure() << name << " never showed";
    }
};

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StopPanelsAhead, APanelOrTheAdShowsWithNothingLeftToMake) {
    struct Size {
        int width, height;
    };
    for (const Size s : {Size{1280, 720}, Size{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        DrawnRun d(s.width, s.height);
        ASSERT_NE(d.video, nullptr);
        // A second of driving, so that the read-outs' figures move.
        ASSERT_TRUE(test::holdDown(d.run.t.engine, "OnAcceleratorHoldDown", 3));
        for (int i = 0; i < 60; ++i) d.frame();
        test::fingerUp(d.run.t.engine, test::kAway, 3);
        ASSERT_TRUE(d.madeAhead());

        ASSERT_TRUE(test::tap(d.run.t, "OnPausePress"));
        EXPECT_TRUE(d.firstShowMadeNothing("PausePanel"));
        ASSERT_TRUE(test::tap(d.run.t, "OnResumePress"));
        d.frame();

        // The crash: the offer to rescue the run.
        const Vec3 p = d.run.vehicle->position();
        d.run.vehicle->setPosition({p.x, p.y + 1.6f, 0});
        d.run.vehicle->setRotation(180);
        EXPECT_TRUE(d.firstShowMadeNothing("WatchAdPanel"));

        // YES: the house ad, cycling its vehicles and stages as it counts down.
        ASSERT_TRUE(test::tap(d.run.t, "OnWatchYes"));
        EXPECT_TRUE(d.firstShowMadeNothing(HouseAdService::kOverlayName));
        const DrawnRun::Made adShown = d.made();
        for (int i = 0; i < 6 * 60 && !d.run.ads.rewardEarned(); ++i) d.frame();
        EXPECT_EQ(d.made().pictures, adShown.pictures) << "no picture painted while the ad counted down";
        EXPECT_EQ(d.made().textures, adShown.textures) << "no texture made while the ad counted down";

        // The same pixels as a renderer that makes everything where it is drawn.
        const std::string ahead = testing::TempDir() + "ahead.png", onDemand = testing::TempDir() + "on_demand.png";
        ASSERT_TRUE(d.video->saveScreenshot(d.run.t.scene(), ahead));
        SpriteLibrary fresh;
        registerGameSprites(fresh);
        auto plain = Video::openOffscreen(d.run.t.log, fresh, s.width, s.height);
        ASSERT_TRUE(plain->saveScreenshot(d.run.t.scene(), onDemand));
        EXPECT_EQ(fileBytes(ahead), fileBytes(onDemand)) << "the ad's frame is drawn the same";

        ASSERT_TRUE(test::tap(d.run.t, "OnCloseAd"));
        EXPECT_TRUE(d.firstShowMadeNothing("RevivePanel"));
    }
}

// A popup counts as shown on the first frame it is drawn in, as it pops up.
bool poppedUp(const SceneObject& o) {
    const AnimController* a = o.get<AnimController>();
    return a != nullptr && a->visual().alpha > 0.01f;
}

TEST(PopupsAhead, EachOfARunsPopupsShowsWithNothingLeftToMake) {
    // A best of 100 m to beat on the way to the first level's goal of 200 m.
    DrawnRun d(1280, 720, [](PrefsStore& p) { p.SetInt(key::highscore, 100); });
    ASSERT_NE(d.video, nullptr);
    ASSERT_TRUE(d.madeAhead());
    Autopilot pilot;
    d.run.t.engine.setInputStep([&] { pilot.drive(d.run.t.engine); });
    // A new best, its reward, the level cleared, the next level's goal and
    // the level's reward, in the order they pop up.
    for (const char* popup : {"HighScorePopUp", "HighScoreCoins", "LevelClearedPopUp", "LevelInfoPopUp", "GotCoins"})
        EXPECT_TRUE(d.firstShowMadeNothing(popup, poppedUp, 60 * 60)) << popup;
}

TEST(SceneryAhead, DrivingOnPaintsNoPictureInTheFrameThatShowsIt) {
    DrawnRun d(1280, 720);
    ASSERT_NE(d.video, nullptr);
    const GroundManager* ground = d.run.t.scene().find("MAIN")->get<GroundManager>();
    ASSERT_NE(ground, nullptr);
    const int laid = ground->laidCount();
    Autopilot pilot;
    d.run.t.engine.setInputStep([&] { pilot.drive(d.run.t.engine); });
    for (int i = 0; i < 600; ++i) {
        // Time for the worker between frames, as 60 frames a second give it.
        ASSERT_TRUE(d.madeAhead());
        const int before = d.library.paintedWhenAsked();
        d.frame();
        ASSERT_EQ(d.library.paintedWhenAsked(), before) << "frame " << i << " painted a picture it shows";
    }
    EXPECT_GE(ground->laidCount() - laid, 2) << "new ground with its scenery came into sight";
}

}  // namespace
}  // namespace rl
