// What reaches the game, as a listener hears it: each key change once, and
// every pointer event routed to the buttons, from the window's queue and from
// the input step alike, in the order the frame handles them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

struct Heard : InputListener {
    std::vector<std::string> lines;
    void keyChanged(Key key, bool down) override {
        lines.push_back(std::string(down ? "down " : "up ") + std::to_string(static_cast<int>(key)));
    }
    void pointerRouted(const PointerEvent& e) override {
        lines.push_back("pointer " + std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.id) + " " +
                        std::to_string(static_cast<int>(e.canvas.x)));
    }
};

TEST(InputListener, HearsEachChangeOnceAndEveryRoutedPointerInTheFramesOrder) {
    test::TestEngine t;
    t.load("T", [](Scene& s) {
        SceneObject& c = s.addRoot("Canvas");
        c.add<Canvas>();
        SceneObject& o = c.addChild("B");
        o.setLocalPosition({400, 300, 0});
        o.add<UiButton>().size = {200, 100};
    });
    Heard heard;
    t.engine.setInputListener(&heard);
    Input& in = t.engine.input();
    // Before the frame, as the window delivers: a key, its repeat, another key.
    in.press(Key::Right);
    in.press(Key::Right);
    in.press(Key::B);
    in.pointer({PointerEvent::Kind::Down, 0, {400, 300}});
    // In the frame's input step, as a script presses: before the queue.
    t.engine.setInputStep([&] {
        t.engine.ui().dispatch(t.scene(), {PointerEvent::Kind::Down, 7, {410, 300}});
        in.release(Key::Left);  // not held: no change
    });
    t.frames(1);
    t.engine.setInputStep({});
    in.releaseAll();
    const std::vector<std::string> want{"down 0", "down 4", "pointer 0 7 410", "pointer 0 0 400", "up 0", "up 4"};
    EXPECT_EQ(heard.lines, want);
    t.engine.setInputListener(nullptr);
    in.press(Key::Left);
    EXPECT_EQ(heard.lines.size(), want.size()) << "no one hears once the listener is gone";
}

}  // namespace
}  // namespace rl
