// The layout is done again after a frame only when something it reads
// changed. Whatever a frame changes, the canvas must then stand exactly as a
// fresh layout would place it: each case below makes one kind of change and
// compares every object's place and every widget's size with a layout done
// from scratch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_anchor.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_layout.hpp"
#include "platform/ui/ui_panel.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// min and max are fractions of the canvas and offset is in canvas pixels. Equal min and max pin
// the object to a point; {0, 0} with {1, 1} stretches it.
UiAnchor& anchor(SceneObject& o, Vec2 min, Vec2 max, Vec2 offset) {
    auto& a = o.add<UiAnchor>();
    a.min = min;
    a.max = max;
    a.offset = offset;
    return a;
}

// One object's state after a layout. The position is local, and the comparison is exact, with no
// tolerance: an updated layout must give the very same floats as a fresh one. Rotation and scale
// are not recorded.
struct Pose {
    std::string path;
    Vec3 at;
    Vec2 size;
    bool operator==(const Pose&) const = default;
};

// Walks depth first, a parent before its children, so two lists match only if the tree has the
// same objects in the same order. Visibility is not looked at. An image's size wins over a
// panel's, and an object with neither gets a default size.
void collect(const SceneObject& o, std::vector<Pose>& out) {
    const UiImage* im = o.get<UiImage>();
    const UiPanel* pn = o.get<UiPanel>();
    out.push_back({o.path(), o.localPosition(), im ? im->size : pn ? pn->size : Vec2{}});
    for (auto& ch : o.children()) collect(*ch, out);
}

std::vector<Pose> poses(Scene& s) {
    std::vector<Pose> out;
    for (auto& r : s.roots()) collect(*r, out);
    return out;
}

// A small canvas with one object for each role the cases need. The pointers are borrowed from the
// scene, so a case that destroys an object must not use its pointer afterwards.
struct Board {
    test::TestEngine t;
    SceneObject* canvas = nullptr;
    SceneObject* frame = nullptr;   // not anchored, holds anchored ones
    SceneObject* corner = nullptr;  // anchored, in the frame
    SceneObject* cover = nullptr;   // stretched over the canvas
    SceneObject* leaf = nullptr;    // anchored, holds nothing anchored

    Board() {
        t.load("S", [this](Scene& s) {
            canvas = &s.addRoot("Canvas");
            canvas->add<Canvas>();
            cover = &canvas->addChild("Cover");
            anchor(*cover, {0, 0}, {1, 1}, {0, 0});
            cover->add<UiPanel>().size = {10, 10};
            frame = &canvas->addChild("Frame");
            frame->setLocalPosition({300, 200, 0});
            corner = &frame->addChild("Corner");
            anchor(*corner, {1, 0}, {1, 0}, {-80, 60});
            corner->add<UiImage>().size = {40, 40};
            leaf = &canvas->addChild("Leaf");
            anchor(*leaf, {0, 1}, {0, 1}, {50, -50});
            leaf->add<UiImage>().size = {30, 30};
        });
        // A canvas of 1600x720 instead of 1280x720, so the right edge that Corner is pinned to is
        // not where the reference size would have it. The frames let the first layout settle
        // before a case makes its change.
        t.engine.setWindowSize(2400, 1080);
        t.frames(2);
    }
};

TEST(LayoutUpdate, AfterEveryKindOfChangeTheCanvasStandsAsAFreshLayoutPlacesIt) {
    struct Case {
        const char* change;
        std::function<void(Board&)> make;
    };
    const Case cases[] = {
        {"nothing", [](Board&) {}},
        {"a parent of an anchored object moves",
         [](Board& b) {
             // Corner's own anchor is untouched and layoutChanged is not called: the move of the
             // parent has to be noticed by itself.
             b.frame->setLocalPosition({10, 500, 0});
         }},
        {"a parent of an anchored object grows",
         [](Board& b) {
             b.frame->setLocalScale({2, 2});
         }},
        {"the anchored object is moved by hand",
         [](Board& b) {
             // Passes only if the frame puts Corner back where its anchor says, overwriting the
             // position set here.
             b.corner->setLocalPosition({5, 5, 0});
         }},
        {"a canvas is added",
         [](Board& b) {
             SceneObject& c = b.t.scene().addRoot("Another");
             c.add<Canvas>();
             anchor(c.addChild("Pinned"), {1, 1}, {1, 1}, {-10, -10});
         }},
        {"the frame with its anchored object goes", [](Board& b) { b.frame->destroy(); }},
        {"an anchored object is added",
         [](Board& b) {
             SceneObject& o = b.frame->addChild("New");
             anchor(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20});
         }},
        {"an anchor is set again and told",
         [](Board& b) {
             // The offset is written straight into the component, so layoutChanged follows to
             // announce it.
             b.leaf->get<UiAnchor>()->offset = {200, -300};
             b.leaf->layoutChanged();
         }},
        {"an anchored object is hidden and shown", [](Board& b) { b.frame->hide(), b.frame->show(); }},
        {"an anchored object is hidden, then moved and its anchor set while hidden",
         [](Board& b) {
             // The frame run while hidden lets a layout pass go by before the changes. The object
             // is not shown again, yet it is still compared.
             b.frame->hide();
             b.t.frames(1);
             b.corner->get<UiAnchor>()->offset = {-300, 20};
             b.corner->layoutChanged();
             b.frame->setLocalPosition({40, 40, 0});
         }},
        {"an anchor is added to an object already on the canvas",
         [](Board& b) {
             // Frame turns from a plain parent into an anchored one while holding the anchored
             // Corner, so both depend on this change.
             anchor(*b.frame, {0.25f, 0.75f}, {0.25f, 0.75f}, {0, 0});
         }},
        {"an anchored object is added below the world, which is not laid out, and one to a canvas made later",
         [](Board& b) {
             SceneObject& world = b.t.scene().addRoot("World");
             anchor(world.addChild("NotLaidOut"), {1, 1}, {1, 1}, {-10, -10});
             b.t.frames(1);
             anchor(world.addChild("Later"), {0, 0}, {0, 0}, {10, 10});
             // The canvas comes last, after a frame in which World had none, so anchors that had
             // nothing to be laid out against must now be picked up.
             world.add<Canvas>();
         }},
        {"the world changes below a canvas's anchored objects",
         [](Board& b) {
             SceneObject& world = b.t.scene().addRoot("World");
             world.addChild("Coin").hide();
             b.t.frames(1);
             b.frame->setLocalPosition({700, 100, 0});
             // The destroyed World lies outside the canvas, but Frame moved in the same frame, and
             // that change must not be lost with it.
             world.destroy();
         }},
        {"the window changes", [](Board& b) { b.t.engine.setWindowSize(1024, 768); }},
        {"an anchored leaf is turned and scaled",
         [](Board& b) {
             b.leaf->setLocalRotation(30), b.leaf->setLocalScale({1.5f, 1.5f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new board for each case, so that no change carries over into the next.
        Board b;
        c.make(b);
        // One frame is all the update gets; a layout that caught up a frame late would fail.
        b.t.frames(1);
        // Copied before layoutScene runs, because the fresh layout overwrites the same scene.
        const std::vector<Pose> kept = poses(b.t.scene());
        layoutScene(b.t.scene(), b.t.engine.windowFit().canvas);
        EXPECT_EQ(kept, poses(b.t.scene()));
    }
}

}  // namespace
}  // namespace rl
