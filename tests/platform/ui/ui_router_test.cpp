// Presses reach what is drawn on top: layers, canvas order, covering cards and
// faded-out screens.

#include "platform/ui/ui_router.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "front_door.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// Every button here is 200 by 100 and centred on its position, so one at {400, 300} takes presses
// from x 300 to 500 and y 250 to 350. The layer is set on the image, not on the button.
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

// A spans x 300 to 500 and B 350 to 550. So 420 lies in both and goes to B, which was added later,
// 320 lies in A alone, and 1000 in neither.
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

// The same overlap as above with A on layer 2. A was added first and would lose at equal layers,
// so only the layer can make it win at 420.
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

// The canvas with the higher order is added first on purpose. If the order of the roots decided,
// the button under Back, at the very same place, would win.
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

// The card covers x 250 to 550 and y 200 to 400. OnCard's position is relative to the card, so its
// centre is at y 360 and it spans 310 to 410. A press at y 300 therefore meets the card just above
// that button, and one at 362 meets the button.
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
    // No frame runs between this change and the next query, so hitTest has to read the panel's
    // state at the moment it is asked.
    panel->get<UiPanel>()->dimBackground = true;
    EXPECT_EQ(UiRouter::hitTest(s, {1100, 600}), nullptr);  // a modal panel covers all below
    EXPECT_EQ(UiRouter::hitTest(s, {400, 362}), onCard);
}

// The controller sits on the parent of the button, so this checks that a fade on an ancestor takes
// the button out of reach and that fading in brings it back.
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
    // The fade takes time, so the frames let it finish before the query.
    t.frames(30);
    EXPECT_EQ(UiRouter::hitTest(s, {640, 360}), nullptr);
    fade->setTrigger("FadeIn");
    t.frames(30);
    EXPECT_EQ(UiRouter::hitTest(s, {640, 360}), b);
}

// The right edge is at x 500, so 497 is 3 units inside. If the press area shrank with the drawing
// by more than 3 percent, a finger resting there would lose its button.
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

// --- finding a button on screen, as scripts and tests press it

struct Presses : ComponentOf<Presses> {
    int count = 0;
    void OnGo() { ++count; }
    // Ties the method to the text the tests below pass to UiRouter::target and the test helpers to
    // find the button that calls it.
    static constexpr Method kMethods[] = {bind<&Presses::OnGo>("OnGo")};
};

// One button under a screen that can fade, and a hidden card added after that screen so that it
// lies on top once shown. The card is 100 wide against the button's 200, yet it covers the
// button's centre, where a tap lands. The pointers refer to objects of the scene held by t and are
// good only while those objects live.
struct GoScreen {
    test::TestEngine t;
    Presses* presses = nullptr;
    UiButton* go = nullptr;
    SceneObject* card = nullptr;
    AnimController* fade = nullptr;

    GoScreen() {
        t.load("T", [&](Scene& sc) {
            SceneObject& c = sc.addRoot("Canvas");
            c.add<Canvas>();
            // The counter lives on the canvas, not on the button, so it can still be read after a
            // test destroys the button.
            presses = &c.add<Presses>();
            SceneObject& home = c.addChild("Home");
            fade = &home.add<AnimController>();
            go = &button(home, "Go", {400, 300});
            go->onPress = Handler::to<&Presses::OnGo>(*presses);
            card = &c.addChild("Card");
            card->setLocalPosition({400, 300, 0});
            card->add<UiPanel>().size = {100, 100};
            card->setActive(false);
        });
        t.frames(1);
    }
};

// Runs the lift twice: in the same frame as the destroy call, and after a further frame with a
// lookalike button in the old one's place.
TEST(UiRouter, AFingerLiftedAfterItsButtonWasDestroyedPressesNothing) {
    for (const bool freedFirst : {false, true}) {
        GoScreen g;
        Engine& e = g.t.engine;
        // The point is taken while the button still exists, because the finger has to come up at
        // the same place after it is gone.
        const Vec2 at = test::onScreen(e, "OnGo").rect.centre();
        test::fingerDown(e, at);
        ASSERT_TRUE(g.go->pressed());
        g.go->object().destroy();
        if (freedFirst) {
            g.t.frames(1);  // freed; a new button takes its place, and maybe its memory
            UiButton& next = button(*g.t.scene().find("Home"), "Go", {400, 300});
            // The newcomer has the same handler and place, so a lift wrongly credited to it would
            // show up in the count.
            next.onPress = Handler::to<&Presses::OnGo>(*g.presses);
        }
        test::fingerUp(e, at);
        EXPECT_EQ(g.presses->count, 0) << (freedFirst ? "freed and replaced" : "destroyed this frame");
        // The finger is free again: the next press is a press of its own.
        if (freedFirst) {
            test::tapAt(e, at);
            EXPECT_EQ(g.presses->count, 1);
        }
    }
}

// Each case starts from a fresh screen, makes one change, and checks that the stated reason, the
// result of a real tap and the number of handler calls all agree.
TEST(UiTarget, SaysWhyAPressAtTheCentreWouldNotReachTheButton) {
    struct Case {
        const char* what;
        std::function<void(GoScreen&)> change;
        const char* why;  // empty: reachable
    };
    const Case cases[] = {
        {"in plain view", [](GoScreen&) {}, ""},
        {"under a card", [](GoScreen& g) { g.card->show(); }, "is covered by panel Canvas/Card"},
        {"behind a modal panel elsewhere",
         [](GoScreen& g) {
             // Moved here the card spans x 1050 to 1150, far from the button, so only its dimmed
             // background can be what covers it.
             g.card->setLocalPosition({1100, 600, 0});
             g.card->get<UiPanel>()->dimBackground = true;
             g.card->show();
         },
         "is covered by panel Canvas/Card"},
        {"switched off", [](GoScreen& g) { g.go->interactable = false; }, "is not interactable"},
        {"faded out",
         [](GoScreen& g) {
             g.fade->setTrigger("FadeOut");
             g.t.frames(30);
         },
         "is not on screen (faded out)"},
    };
    for (const Case& c : cases) {
        GoScreen g;
        c.change(g);
        const UiTarget target = UiRouter::target(g.t.scene(), "OnGo", UiRouter::Which::Press);
        // The button is found even when it cannot be reached, which is what lets a reason be given
        // for it.
        ASSERT_EQ(target.button, g.go) << c.what;
        EXPECT_EQ(UiRouter::whyUnreachable(target), c.why) << c.what;
        const ::testing::AssertionResult tapped = test::tap(g.t, "OnGo");
        EXPECT_EQ(static_cast<bool>(tapped), *c.why == '\0') << c.what;
        if (*c.why) {
            // The tap's message may hold more than the reason, so it is searched rather than
            // compared.
            EXPECT_NE(std::string(tapped.message()).find(c.why), std::string::npos) << tapped.message();
        }
        EXPECT_EQ(g.presses->count, *c.why ? 0 : 1) << c.what;
    }
}

// The rectangle starts at its top left corner: centre 400, 300 less half of 200 by 100 gives 300,
// 250.
TEST(UiTarget, TheRectangleIsWhereTheButtonIsDrawnAndTheReachableOneIsChosen) {
    GoScreen g;
    UiTarget t = UiRouter::target(g.t.scene(), "OnGo", UiRouter::Which::Press);
    EXPECT_TRUE(t.drawn);
    EXPECT_NEAR(t.rect.x, 300.0f, 1e-3);
    EXPECT_NEAR(t.rect.y, 250.0f, 1e-3);
    EXPECT_NEAR(t.rect.w, 200.0f, 1e-3);
    EXPECT_NEAR(t.rect.h, 100.0f, 1e-3);
    // A second button with the same handler, the first one covered: the
    // finger goes for the one it can reach.
    UiButton& other = button(g.t.scene().find("Canvas")->addChild("Aside"), "Go2", {900, 500});
    other.onPress = Handler::to<&Presses::OnGo>(*g.presses);
    g.card->show();
    // Both buttons now match the name. The card hides the centre of the first, so the lookup has
    // to pass over it although it comes earlier in the hierarchy.
    t = UiRouter::target(g.t.scene(), "OnGo", UiRouter::Which::Press);
    EXPECT_EQ(t.button, &other);
    EXPECT_TRUE(t.reachable);
    EXPECT_TRUE(test::tap(g.t, "OnGo"));
    EXPECT_EQ(g.presses->count, 1);
    // A name that no button carries counts as unreachable.
    EXPECT_FALSE(test::reachable(g.t, "OnNothing"));
}

}  // namespace
}  // namespace rl
