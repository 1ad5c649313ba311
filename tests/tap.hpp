#pragma once
// Presses in tests go through the screen, as a finger's do: a tap lands at the
// centre of the button's on-screen rectangle, the UI router's hit test decides
// what is there, and the press arrives as the engine's own pointer input in
// the next frame. A button that is hidden, switched off or covered (a panel,
// a popup, a full-screen ad) is not pressed, and the tap says what is on top.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/input.hpp"
#include "platform/scene.hpp"
#include "platform/ui_button.hpp"
#include "platform/ui_router.hpp"
#include "test_engine.hpp"

namespace rl::test {

inline Vec2 centreOf(const UiButton& b) {
    Vec2 centre, half;
    UiRouter::bounds(b, centre, half);
    return centre;
}

// The showing button whose press handler is `handler`: of several (a PLAY
// control and a RESUME button, say), the first in hierarchy order that a tap
// at its centre reaches, else the first.
inline UiButton* buttonWithHandler(Scene& scene, std::string_view handler) {
    UiButton* first = nullptr;
    for (UiButton* b : scene.getAll<UiButton>()) {
        if (!b->object().showing() || !b->onPress || b->onPress.method != handler) continue;
        if (UiRouter::hitTest(scene, centreOf(*b)) == b) return b;
        if (first == nullptr) first = b;
    }
    return first;
}

// A press and release at canvas point `p` (1280x720, y down), handled in the next frame.
inline void tapAt(TestEngine& t, Vec2 p, int pointer = 0) {
    t.engine.input().pointer({PointerEvent::Kind::Down, pointer, p});
    t.engine.input().pointer({PointerEvent::Kind::Up, pointer, p});
    t.frames(1);
}

// Puts finger `pointer` down at the centre of the button whose down handler is
// `downHandler` (a pedal) and keeps it there; lift it with liftFinger.
inline ::testing::AssertionResult holdDown(TestEngine& t, std::string_view downHandler, int pointer) {
    for (UiButton* b : t.scene().getAll<UiButton>()) {
        if (!b->object().showing() || !b->onDown || b->onDown.method != downHandler) continue;
        const Vec2 at = centreOf(*b);
        if (UiRouter::hitTest(t.scene(), at) != b)
            return ::testing::AssertionFailure() << "the " << downHandler << " control is covered";
        t.engine.input().pointer({PointerEvent::Kind::Down, pointer, at});
        t.frames(1);
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no showing control with down handler " << downHandler;
}

inline void liftFinger(TestEngine& t, int pointer) {
    t.engine.input().pointer({PointerEvent::Kind::Up, pointer, {-1000.0f, -1000.0f}});
    t.frames(1);
}

// Whether a tap at the centre of that button would reach it now.
inline ::testing::AssertionResult reachable(Scene& scene, std::string_view handler) {
    UiButton* b = buttonWithHandler(scene, handler);
    if (b == nullptr) return ::testing::AssertionFailure() << "no showing button with handler " << handler;
    const Vec2 at = centreOf(*b);
    UiButton* top = UiRouter::hitTest(scene, at);
    if (top != b)
        return ::testing::AssertionFailure()
               << "the " << handler << " button at (" << at.x << ", " << at.y << ") is covered by "
               << (top ? top->object().path() + " (" + top->onPress.method + ")" : std::string("a panel or nothing"));
    return ::testing::AssertionSuccess();
}

// Taps the button whose press handler is `handler`, if a tap at its centre reaches it.
inline ::testing::AssertionResult tap(TestEngine& t, std::string_view handler) {
    auto ok = reachable(t.scene(), handler);
    if (!ok) return ok;
    tapAt(t, centreOf(*buttonWithHandler(t.scene(), handler)));
    return ::testing::AssertionSuccess();
}

}  // namespace rl::test
