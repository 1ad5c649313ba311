// The panels a run stops with: under their titles, which stay as the rules
// set them, the figures of the run (distance, best, what was picked up, the
// way to the next goal); and however many are showing, one frame on screen.

#include <gtest/gtest.h>

#include <string>

#include "front_door.hpp"
#include "live_run.hpp"
#include "platform/core/number_text.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "run/distance_calculator.hpp"
#include "run/panel_text.hpp"
#include "run/run_summary.hpp"

namespace rl {
namespace {

std::string textAt(SceneObject* panel, const char* path) {
    SceneObject* o = panel ? panel->findPath(path) : nullptr;
    UiText* t = o ? o->get<UiText>() : nullptr;
    return t ? t->text : "(none)";
}

// The figures a stop panel shows, as the player reads them.
struct Figures {
    std::string distance, bestCaption, best, coins, diamonds, goal;
    static Figures of(SceneObject* panel) {
        return {textAt(panel, "Figures/Distance/Value"), textAt(panel, "Figures/Best/Caption"),
                textAt(panel, "Figures/Best/Value"),     textAt(panel, "Figures/Coins/Value"),
                textAt(panel, "Figures/Diamonds/Value"), textAt(panel, "Goal/ToGo")};
    }
};

struct Stop {
    const char* what;
    int32_t bestBefore;  // the stored high score when the run starts
    bool crash;          // else the tank runs dry
};

class StopFigures : public ::testing::TestWithParam<Stop> {};

TEST_P(StopFigures, ShowTheDistanceTheBestWhatWasPickedUpAndTheNextGoal) {
    const Stop stop = GetParam();
    test::LiveRun run({}, [&](PrefsStore& p) {
        p.SetInt(key::highscore, stop.bestBefore);
        p.SetInt(key::level, 3);  // a goal of 600 m, out of reach
    });
    const int32_t coinsBefore = run.t.prefs.GetInt(key::coins);
    const int32_t diamondsBefore = run.t.prefs.GetInt(key::diamonds);
    // A drive past a few coins, with a finger on the accelerator.
    ASSERT_TRUE(test::holdDown(run.t.engine, "OnAcceleratorHoldDown", 1));
    run.t.frames(60 * 7);
    test::fingerUp(run.t.engine, test::kAway, 1);
    run.t.frames(120);  // a high score's coins come 1.5 s after it is passed
    if (stop.crash)
        run.crash();
    else
        run.runDry();
    ASSERT_TRUE(run.frozen());

    const float driven = run.t.scene().find("MAIN")->get<distanceCalculator>()->DistanceCovered;
    const int32_t best = run.t.prefs.GetInt(key::highscore);
    const bool beaten = driven > static_cast<float>(stop.bestBefore);
    // Everything the balance gained was picked up, but a high score's 5000.
    const int32_t pickedCoins = run.t.prefs.GetInt(key::coins) - coinsBefore - (beaten ? 5000 : 0);
    const int32_t pickedDiamonds = run.t.prefs.GetInt(key::diamonds) - diamondsBefore;
    ASSERT_GT(pickedCoins, 0) << "the drive passed coins";
    ASSERT_GT(driven, 20.0f);

    const Figures want{numberText(static_cast<double>(driven)) + "M",
                       beaten ? "NEW BEST!" : "BEST",
                       numberText(static_cast<int64_t>(best)) + "M",
                       std::string("+").append(std::to_string(pickedCoins)),
                       std::string("+").append(std::to_string(pickedDiamonds)),
                       "LEVEL 3: " + numberText(600.0 - driven) + "M TO GO"};
    auto same = [](const Figures& a, const Figures& b) {
        return a.distance == b.distance && a.bestCaption == b.bestCaption && a.best == b.best && a.coins == b.coins &&
               a.diamonds == b.diamonds && a.goal == b.goal;
    };
    auto said = [](const Figures& f) {
        return f.distance + " | " + f.bestCaption + " " + f.best + " | " + f.coins + " | " + f.diamonds + " | " +
               f.goal;
    };
    SceneObject* offer = run.fuel->watchAdPanel;
    ASSERT_TRUE(offer->showing());
    EXPECT_TRUE(same(Figures::of(offer), want)) << said(Figures::of(offer)) << "\nwanted " << said(want);
    // The titles are the rules' own.
    EXPECT_EQ(panelText(offer, 0)->text, stop.crash ? "DEATH\n" : "LOW FUEL\n");
    EXPECT_EQ(panelText(offer, 1)->text, stop.crash ? "WATCH AD TO REVIVE?\n" : "WATCH AD FOR MORE FUEL?\n");
    // The bar shows how much of the goal is behind.
    const auto* bar = offer->findPath("Goal/Bar")->get<UiImage>();
    EXPECT_NEAR(bar->fillAmount(), driven / 600.0f, 1e-3f);

    // Refused, the end of the run says the same.
    ASSERT_TRUE(test::tap(run.t, "OnWatchNo"));
    run.t.frames(1);
    SceneObject* over = run.fuel->deathPanel;
    ASSERT_TRUE(over->showing());
    EXPECT_EQ(panelText(over, 0)->text, stop.crash ? "DEATH\n" : "LOW FUEL\n");
    EXPECT_TRUE(same(Figures::of(over), want)) << said(Figures::of(over));
}

INSTANTIATE_TEST_SUITE_P(Stops, StopFigures,
                         ::testing::Values(Stop{"crash", 100000, true}, Stop{"crash past the best", 15, true},
                                           Stop{"empty tank", 100000, false},
                                           Stop{"empty tank past the best", 15, false}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

// What of the stop panels is drawn: their frames (cards) and their titles.
struct Drawn {
    int frames = 0, dims = 0;
    bool solid = true;  // no frame lets what is under it (a popup) show through
    std::vector<std::string> titles;
};

Drawn drawnStopPanels(test::LiveRun& run) {
    Drawn d;
    const DrawList list = buildDrawList(run.t.scene());
    for (const auto& group : list.canvases)
        for (const DrawItem& it : group) {
            const SceneObject& o = it.component->object();
            if (it.kind == DrawItem::Kind::Panel && (&o == run.fuel->deathPanel || &o == run.fuel->watchAdPanel)) {
                ++d.frames;
                const auto* panel = static_cast<const UiPanel*>(it.component);
                if (panel->dimBackground) ++d.dims;
                if (panel->color.a * it.tint.a < 1.0f) d.solid = false;
            }
            if (it.kind == DrawItem::Kind::Text && o.name() == "Title" && o.parent() &&
                (o.parent() == run.fuel->deathPanel || o.parent() == run.fuel->watchAdPanel))
                d.titles.push_back(static_cast<const UiText*>(it.component)->text);
        }
    return d;
}

TEST(StopPanels, OneFrameAndOneTitleAreDrawnWhateverIsShowing) {
    struct Case {
        const char* what;
        bool crash;
        const char* title;
    };
    for (const Case& c : {Case{"a crash offer", true, "DEATH\n"}, Case{"the low-fuel stop", false, "LOW FUEL\n"}}) {
        SCOPED_TRACE(c.what);
        test::LiveRun run;
        if (c.crash)
            run.crash();
        else
            run.runDry();
        ASSERT_TRUE(run.fuel->watchAdPanel->showing());
        // The low-fuel stop shows the end of the run under the offer.
        EXPECT_EQ(run.fuel->deathPanel->showing(), !c.crash);
        Drawn d = drawnStopPanels(run);
        EXPECT_EQ(d.frames, 1);
        EXPECT_EQ(d.dims, 1) << "the game behind is dimmed once";
        EXPECT_TRUE(d.solid) << "a popup under the panel would show through";
        EXPECT_EQ(d.titles, std::vector<std::string>{c.title}) << "no title behind the offer's";
        EXPECT_TRUE(test::reachable(run.t, "OnWatchYes"));
        EXPECT_FALSE(test::reachable(run.t, "OnReplay")) << "the end of the run waits under the offer";

        ASSERT_TRUE(test::tap(run.t, "OnWatchNo"));
        run.t.frames(1);
        d = drawnStopPanels(run);
        EXPECT_EQ(d.frames, 1);
        EXPECT_EQ(d.titles, std::vector<std::string>{c.title});
        EXPECT_TRUE(test::reachable(run.t, "OnReplay"));
    }
}

}  // namespace
}  // namespace rl
