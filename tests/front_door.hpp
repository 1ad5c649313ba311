#pragma once
// Presses for tests, made the way a finger makes them: find the button,
// take the rectangle it is drawn in, check that a press at its centre reaches
// it, then send the press down and up through the engine's router, whose hit
// test gives it to whatever is on top. A test that presses a button the
// player could not press fails and says what is in the way.
//
//   ASSERT_TRUE(test::tap(t, "OnYesClick"));
//   EXPECT_FALSE(test::reachable(t, "OnStartPress")) << "the popup covers it";

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_router.hpp"
#include "test_engine.hpp"

namespace rl::test {

// The pointer the test's finger uses; the pedals take their own.
inline constexpr int kFinger = 7;
// Far outside the canvas: a finger lifted there presses nothing.
inline constexpr Vec2 kAway{-100000.0f, -100000.0f};

// The showing button with this handler as the player finds it on screen.
inline UiTarget onScreen(Engine& e, std::string_view handler, UiRouter::Which which = UiRouter::Which::Press) {
    return UiRouter::target(*e.scene(), handler, which);
}

inline ::testing::AssertionResult reachable(Engine& e, std::string_view handler,
                                            UiRouter::Which which = UiRouter::Which::Press) {
    const UiTarget t = onScreen(e, handler, which);
    if (!t.button)
        return ::testing::AssertionFailure()
               << "no showing button with handler " << handler << " in scene " << e.scene()->name();
    if (!t.reachable)
        return ::testing::AssertionFailure()
               << "button " << t.button->object().path() << " (" << handler << ") " << UiRouter::whyUnreachable(t);
    return ::testing::AssertionSuccess() << "button " << t.button->object().path() << " (" << handler
                                         << ") can be pressed";
}

inline void fingerDown(Engine& e, Vec2 canvas, int pointer = kFinger) {
    e.ui().dispatch(*e.scene(), {PointerEvent::Kind::Down, pointer, canvas});
}
inline void fingerUp(Engine& e, Vec2 canvas = kAway, int pointer = kFinger) {
    e.ui().dispatch(*e.scene(), {PointerEvent::Kind::Up, pointer, canvas});
}

// A press and release at a canvas point, whatever is there.
inline void tapAt(Engine& e, Vec2 canvas, int pointer = kFinger) {
    fingerDown(e, canvas, pointer);
    fingerUp(e, canvas, pointer);
}

// Taps the centre of the button whose press handler is `handler`.
inline ::testing::AssertionResult tap(Engine& e, std::string_view handler) {
    ::testing::AssertionResult ok = reachable(e, handler);
    if (ok) tapAt(e, onScreen(e, handler).rect.centre());
    return ok;
}

// Puts a finger down on the centre of the button whose down handler is
// `handler` and keeps it there; fingerUp lifts it.
inline ::testing::AssertionResult holdDown(Engine& e, std::string_view handler, int pointer) {
    ::testing::AssertionResult ok = reachable(e, handler, UiRouter::Which::Down);
    if (ok) fingerDown(e, onScreen(e, handler, UiRouter::Which::Down).rect.centre(), pointer);
    return ok;
}

inline ::testing::AssertionResult reachable(TestEngine& t, std::string_view handler) {
    return reachable(t.engine, handler);
}
inline ::testing::AssertionResult tap(TestEngine& t, std::string_view handler) { return tap(t.engine, handler); }
inline void tapAt(TestEngine& t, Vec2 canvas) { tapAt(t.engine, canvas); }

}  // namespace rl::test
