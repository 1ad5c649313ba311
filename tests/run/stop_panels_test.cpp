// The panels a run stops with: however many are showing, one frame on screen.

#include <gtest/gtest.h>

#include <string>

#include "front_door.hpp"
#include "live_run.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"

namespace rl {
namespace {

// What of the stop panels is drawn: their frames (cards) and their titles.
struct Drawn {
    int frames = 0, dims = 0;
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
                if (static_cast<const UiPanel*>(it.component)->dimBackground) ++d.dims;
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
