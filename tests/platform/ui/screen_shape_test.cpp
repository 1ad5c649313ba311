// The canvas at every screen shape: widgets anchored to the edges and corners
// stay there, stretched ones cover the screen, the rest stays centred, presses
// find them where they are drawn; an upright screen shows only the upright
// canvases and stands the game still.

#include <gtest/gtest.h>

#include <string>

#include "front_door.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_fit.hpp"
#include "platform/ui/ui_anchor.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_router.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// Shared by every Pressed and by all tests in the process, so it must be set to zero before a tap
// is counted.
int presses = 0;

class Pressed : public ComponentOf<Pressed> {
public:
    void OnPress() { ++presses; }
    static constexpr Method kMethods[] = {bind<&Pressed::OnPress>("OnPress")};
};

// Button and image get the same size, so the area that takes presses is the area drawn. For a
// button that is anchored afterwards, the position passed here is only a start that the layout
// replaces.
UiButton& button(SceneObject& parent, const char* name, Vec2 at, Pressed& target) {
    SceneObject& o = parent.addChild(name);
    o.setLocalPosition({at.x, at.y, 0});
    auto& b = o.add<UiButton>();
    b.size = {80, 60};
    b.onPress = Handler::to<&Pressed::OnPress>(target);
    o.add<UiImage>().size = b.size;
    return b;
}

// With min equal to max the object sits at that fraction of the canvas plus the offset. On a
// 1600x720 canvas, {1, 1} with {-100, -120} gives (1500, 600).
UiAnchor& anchor(SceneObject& o, Vec2 min, Vec2 max, Vec2 offset) {
    auto& a = o.add<UiAnchor>();
    a.min = min;
    a.max = max;
    a.offset = offset;
    return a;
}

// Holds a landscape and an upright canvas in one scene; the window's shape decides which of them
// is drawn. The constructor leaves the window size alone, so a test sets it before reading any
// place.
struct Board {
    test::TestEngine t;
    UiButton *topLeft = nullptr, *bottomRight = nullptr, *centre = nullptr, *inside = nullptr, *group = nullptr;
    UiButton* upright = nullptr;
    UiImage* backdrop = nullptr;

    Board() {
        t.load("S", [this](Scene& s) {
            Pressed& p = s.addRoot("Target").add<Pressed>();
            SceneObject& c = s.addRoot("Canvas");
            c.add<Canvas>();
            SceneObject& back = c.addChild("Backdrop");
            anchor(back, {0, 0}, {1, 1}, {0, 0});
            backdrop = &back.add<UiImage>();
            // The reference size, so on a wider or taller canvas the backdrop covers the screen
            // only if the layout resizes it.
            backdrop->size = {1280, 720};
            topLeft = &button(c, "TopLeft", {0, 0}, p);
            anchor(topLeft->object(), {0, 0}, {0, 0}, {60, 40});
            bottomRight = &button(c, "BottomRight", {0, 0}, p);
            anchor(bottomRight->object(), {1, 1}, {1, 1}, {-100, -120});
            // Not anchored: (640, 360) is the middle of the 1280x720 reference canvas and should
            // end up in the middle of any landscape screen.
            centre = &button(c, "Centre", {640, 360}, p);
            // An anchored group; what is inside it moves with it.
            group = &button(c, "Group", {0, 0}, p);
            anchor(group->object(), {1, 0}, {1, 0}, {-200, 100});
            inside = &button(group->object(), "Inside", {0, 90}, p);

            SceneObject& turn = s.addRoot("Turn");
            turn.add<Canvas>().portrait = true;
            upright = &button(turn, "Upright", {0, 0}, p);
            anchor(upright->object(), {0.5f, 1}, {0.5f, 1}, {0, -50});
        });
    }

    // Where the button is drawn, in window points.
    Rect onWindow(UiButton& b) {
        // The target's rectangle is in canvas pixels and is converted here. The check on drawn
        // does not stop the test, but its message names the button.
        const UiTarget target = UiRouter::target(t.scene(), b);
        EXPECT_TRUE(target.drawn) << b.object().path();
        return canvasToOutput(t.engine.windowFit(), target.rect);
    }
};

struct Shape {
    int w, h;
};

class AtEveryShape : public ::testing::TestWithParam<Shape> {};

TEST_P(AtEveryShape, AnchoredWidgetsKeepToTheirCornersAndThePressesFindThem) {
    const Shape shape = GetParam();
    Board b;
    b.t.engine.setWindowSize(shape.w, shape.h);
    const CanvasFit fit = b.t.engine.windowFit();
    // Output pixels for one canvas pixel. Anchor offsets are in canvas pixels, so they are
    // multiplied by it below.
    const float s = fit.scale();
    // Edges of the canvas, not of the window. At 3840x1080 the bars put left at 624 and right at
    // 3216, so with a scale of 1.5 TopLeft is expected at x = 624 + 60 * 1.5 = 714.
    const float left = static_cast<float>(fit.x), top = static_cast<float>(fit.y);
    const float right = left + fit.w, bottom = top + fit.h;

    const Vec2 tl = b.onWindow(*b.topLeft).centre();
    EXPECT_NEAR(tl.x, left + 60 * s, 1.0f);
    EXPECT_NEAR(tl.y, top + 40 * s, 1.0f);
    const Vec2 br = b.onWindow(*b.bottomRight).centre();
    EXPECT_NEAR(br.x, right - 100 * s, 1.0f);
    EXPECT_NEAR(br.y, bottom - 120 * s, 1.0f);
    const Vec2 mid = b.onWindow(*b.centre).centre();
    // Half the window works even with bars, since they are equal on both sides.
    EXPECT_NEAR(mid.x, shape.w / 2.0f, 1.0f) << "left where it was placed: in the middle";
    EXPECT_NEAR(mid.y, shape.h / 2.0f, 1.0f);
    const Vec2 g = b.onWindow(*b.group).centre(), in = b.onWindow(*b.inside).centre();
    EXPECT_NEAR(g.x, right - 200 * s, 1.0f);
    EXPECT_NEAR(in.x, g.x, 1.0f);
    EXPECT_NEAR(in.y, g.y + 90 * s, 1.0f);

    // The backdrop is drawn over the whole canvas.
    const DrawList list = buildDrawList(b.t.scene());
    // Asserted because canvases[0] is read next. The count is one although the scene has two
    // canvases: the upright one is left out.
    ASSERT_EQ(list.canvases.size(), 1u);
    // The backdrop is the canvas's first child and so the first item drawn. Its size is read after
    // the window change, once the layout has stretched it.
    const Rect box = canvasToOutput(fit, boxOf(list.canvases[0][0].transform, b.backdrop->size));
    EXPECT_NEAR(box.x, left, 1.0f);
    EXPECT_NEAR(box.y, top, 1.0f);
    EXPECT_NEAR(box.w, static_cast<float>(fit.w), 1.0f);
    EXPECT_NEAR(box.h, static_cast<float>(fit.h), 1.0f);

    // A press at each one's drawn centre reaches it.
    for (UiButton* button : {b.topLeft, b.bottomRight, b.centre, b.group, b.inside}) {
        // The buttons share one target and one counter, so without the reset the second tap would
        // already read 2.
        presses = 0;
        // The tap takes the centre in canvas pixels, straight from the target, not the converted
        // one that onWindow returns.
        test::tapAt(b.t.engine, UiRouter::target(b.t.scene(), *button).rect.centre());
        EXPECT_EQ(presses, 1) << button->object().path();
    }
}

// No shape here is taller than wide, because an upright window would hide the canvas these buttons
// are on. 3840x1080 and 1000x1000 bring in the bars at the sides and at top and bottom.
INSTANTIATE_TEST_SUITE_P(Shapes, AtEveryShape,
                         ::testing::Values(Shape{1280, 720}, Shape{2400, 1080}, Shape{2560, 1080}, Shape{1024, 768},
                                           Shape{844, 390}, Shape{3840, 1080}, Shape{1000, 1000}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(ScreenShape, TheWorldWidensWithTheScreen) {
    test::TestEngine t;
    t.load("S", [](Scene& s) { s.addRoot("Camera").add<Camera>().pixelsPerMetre = 40.0f; });
    struct Case {
        int w, h;
        float metresWide, metresHigh;
    };
    // Metres are canvas pixels over 40. 2560x1080 has a canvas 1706.7 wide, so 42.67 m; 1024x768
    // has one 960 high, so 24 m. The window's own pixel count does not matter.
    for (const Case& c : {Case{1280, 720, 32, 18}, Case{2560, 1080, 42.67f, 18}, Case{1024, 768, 32, 24}}) {
        t.engine.setWindowSize(c.w, c.h);
        const Rect view = cameraView(t.scene());
        EXPECT_NEAR(view.w, c.metresWide, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(view.h, c.metresHigh, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(view.x + view.w / 2, 0.0f, 1e-3f) << "the camera looks at the middle of the screen";
    }
}

TEST(ScreenShape, UprightOnlyTheUprightCanvasShowsAndTakesPresses) {
    Board b;
    b.t.engine.setWindowSize(390, 844);
    const DrawList list = buildDrawList(b.t.scene());
    ASSERT_EQ(list.canvases.size(), 1u);
    // The button is the last item drawn on the only canvas in the list, which shows that canvas to
    // be the upright one.
    EXPECT_EQ(list.canvases[0].back().component, b.upright);
    EXPECT_FALSE(UiRouter::target(b.t.scene(), *b.centre).reachable);
    // Its button is kept to the bottom of the upright screen.
    const Rect r = b.onWindow(*b.upright);
    EXPECT_NEAR(r.centre().x, 195.0f, 1.0f);
    // The scale is 390/720 = 0.542, so the 50 canvas pixels come to about 27 and the centre is
    // expected near y = 817.
    EXPECT_NEAR(r.centre().y, 844.0f - 50.0f * b.t.engine.windowFit().scale(), 1.0f);

    // Turned back, the landscape canvas is all there is again.
    b.t.engine.setWindowSize(844, 390);
    EXPECT_TRUE(UiRouter::target(b.t.scene(), *b.centre).reachable);
    EXPECT_FALSE(UiRouter::target(b.t.scene(), *b.upright).drawn);
}

// Counts the delayed calls that reach it, so a test can tell a call still waiting from one that
// ran, or ran twice.
class Waiting : public ComponentOf<Waiting> {
public:
    int ticks = 0;
    void Tick() { ++ticks; }
    static constexpr Method kMethods[] = {bind<&Waiting::Tick>("Tick")};
};

TEST(ScreenShape, GameTimeStandsStillWhileTheScreenIsUpright) {
    test::TestEngine t;
    Waiting* d = nullptr;
    t.load("S", [&](Scene& s) { d = &s.addRoot("D").add<Waiting>(); });
    t.frames(1);
    // One second of game time: 30 frames use up half of it before the screen is turned.
    d->callLater<&Waiting::Tick>(1.0f);
    t.frames(30);
    t.engine.setWindowSize(720, 1280);
    // Read after the turn and before the frames, then compared exactly: 300 upright frames, 5 s of
    // real time, must add nothing at all.
    const double upright = t.engine.time().gameSeconds();
    t.frames(300);
    EXPECT_EQ(t.engine.time().gameSeconds(), upright);
    EXPECT_EQ(d->ticks, 0) << "the delayed call waits";
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f) << "the time scale is the game's own, untouched";
    t.engine.setWindowSize(1280, 720);
    // 30 frames cover the half second left, and one more allows for rounding in the summed frame
    // times.
    t.frames(31);
    EXPECT_EQ(d->ticks, 1) << "turned back, the half second left runs out";
}

}  // namespace
}  // namespace rl
