// Presses reach what is drawn on top: layers, canvas order, covering cards and
// faded-out screens.

#include "platform/ui_router.hpp"

#include <gtest/gtest.h>

#include "platform/anim_controller.hpp"
#include "platform/canvas.hpp"
#include "platform/ui_button.hpp"
#include "platform/ui_image.hpp"
#include "platform/ui_panel.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// Adds a 200 by 100 button with an image of the same size, centred on the given point of its
// parent. The returned reference belongs to the scene, so tests keep it only as long as the scene
// is loaded.
UiButton& button(SceneObject& parent, const char* name, Vec2 at, int layer = 0) {
    SceneObject& o = parent.addChild(name);
    o.setLocalPosition({at.x, at.y, 0});
    auto& b = o.add<UiButton>();
    b.size = {200, 100};
    auto& im = o.add<UiImage>();
    im.size = b.size;
    im.layer = layer;
    return b;
}

// The two buttons share x 350 to 500. The point 420 is in that strip, 320 is left of B's edge at
// 350, and 1000 is beyond both.
TEST(UiRouterHitTest, LaterInHierarchyWinsAtEqualLayers) {
    test::TestEngine t;
    UiButton *a = nullptr, *b = nullptr;
    Scene& s = t.load("T", [&](Scene& sc) {
        SceneObject& c = sc.addRoot("Canvas");
        c.add<Canvas>();
        a = &button(c, "A", {400, 300});
        b = &button(c, "B", {450, 300});
    });
    EXPECT_EQ(UiRouter::hitTest(s, {420, 300}), b);
    EXPECT_EQ(UiRouter::hitTest(s, {320, 300}), a);
    EXPECT_EQ(UiRouter::hitTest(s, {1000, 300}), nullptr);
}

// B comes later and would take the shared strip at equal layers, so A winning there shows that the
// layer is compared before the hierarchy order.
TEST(UiRouterHitTest, HigherLayerWinsOverHierarchyOrder) {
    test::TestEngine t;
    UiButton* a = nullptr;
    Scene& s = t.load("T", [&](Scene& sc) {
        SceneObject& c = sc.addRoot("Canvas");
        c.add<Canvas>();
        a = &button(c, "A", {400, 300}, 2);
        button(c, "B", {450, 300});
    });
    EXPECT_EQ(UiRouter::hitTest(s, {420, 300}), a);
}

// Both buttons have the same place and layer, and the one expected to win is added first, which
// leaves the canvas order as the only thing in its favour.
TEST(UiRouterHitTest, HigherSortOrderCanvasIsOnTop) {
    test::TestEngine t;
    UiButton* top = nullptr;
    Scene& s = t.load("T", [&](Scene& sc) {
        SceneObject& front = sc.addRoot("Front");
        front.add<Canvas>().sortOrder = 5;
        top = &button(front, "Top", {400, 300});
        SceneObject& back = sc.addRoot("Back");
        back.add<Canvas>();
        button(back, "Under", {400, 300});
    });
    EXPECT_EQ(UiRouter::hitTest(s, {400, 300}), top);
}

// The child button sits at 300 + 60 = 360 on screen and starts at y 310, so the point at y 300
// hits the bare card while 362 hits the button.
TEST(UiRouterHitTest, CardDrawnAboveCoversAndModalPanelCoversEverything) {
    test::TestEngine t;
    SceneObject* panel = nullptr;
    UiButton* onCard = nullptr;
    Scene& s = t.load("T", [&](Scene& sc) {
        SceneObject& c = sc.addRoot("Canvas");
        c.add<Canvas>();
        button(c, "Behind", {400, 300});
        button(c, "Aside", {1100, 600});
        panel = &c.addChild("Panel");
        panel->setLocalPosition({400, 300, 0});
        panel->add<UiPanel>().size = {300, 200};
        onCard = &button(*panel, "OnCard", {0, 60});
    });
    EXPECT_EQ(UiRouter::hitTest(s, {400, 300}), nullptr);   // the card hides it
    EXPECT_EQ(UiRouter::hitTest(s, {400, 362}), onCard);    // its own button is above it
    EXPECT_NE(UiRouter::hitTest(s, {1100, 600}), nullptr);  // off the card
    // Aside lies at x 1000 to 1200, well off the card, and was reachable a line ago. Dimming the
    // background alone takes it away, while the panel's own child stays reachable.
    panel->get<UiPanel>()->dimBackground = true;
    EXPECT_EQ(UiRouter::hitTest(s, {1100, 600}), nullptr);  // a modal panel covers all below
    EXPECT_EQ(UiRouter::hitTest(s, {400, 362}), onCard);
}

// Checks all three states in turn, shown, faded out and faded in again, since a screen that stayed
// dead after its return would pass the first two.
TEST(UiRouterHitTest, FadedOutScreenTakesNoPresses) {
    test::TestEngine t;
    AnimController* fade = nullptr;
    UiButton* b = nullptr;
    Scene& s = t.load("T", [&](Scene& sc) {
        SceneObject& c = sc.addRoot("Canvas");
        c.add<Canvas>();
        SceneObject& screen = c.addChild("Home");
        fade = &screen.add<AnimController>();
        b = &button(screen, "Start", {640, 360});
    });
    t.frames(1);
    EXPECT_EQ(UiRouter::hitTest(s, {640, 360}), b);
    fade->setTrigger("FadeOut");
    // Enough frames for the fade to end, as the trigger only starts it.
    t.frames(30);
    EXPECT_EQ(UiRouter::hitTest(s, {640, 360}), nullptr);
    fade->setTrigger("FadeIn");
    t.frames(30);
    EXPECT_EQ(UiRouter::hitTest(s, {640, 360}), b);
}

// Held buttons are drawn smaller, but the press area must keep its full half width of 100: the
// point is 97 from the centre.
TEST(UiRouterHitTest, PressedButtonStillCountsAsInsideAtItsEdge) {
    test::TestEngine t;
    UiButton* b = nullptr;
    Scene& s = t.load("T", [&](Scene& sc) {
        SceneObject& c = sc.addRoot("Canvas");
        c.add<Canvas>();
        b = &button(c, "B", {400, 300});
    });
    b->pointerDown(0);  // drawn slightly smaller while held
    EXPECT_EQ(UiRouter::hitTest(s, {497, 300}), b);
}

}  // namespace
}  // namespace rl
