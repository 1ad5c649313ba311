#pragma once
// A button. A click (press and release over it) calls `onPress`; hold controls
// such as the pedals use `onDown` when a finger goes down on them and `onUp`
// when that finger lifts. A hidden or non-interactable button receives nothing
// new; a press already under way is always ended with its `onUp`.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace rl {

class UiButton : public ComponentOf<UiButton> {
public:
    bool interactable = true;
    Vec2 size{200.0f, 80.0f};  // hit area in canvas pixels, centred on the object
    Handler onPress;
    Handler onDown;
    Handler onUp;

    // Held by a pointer right now (drawn with the pressed look).
    bool pressed() const { return pressedBy_ >= 0; }
    int pressedBy() const { return pressedBy_; }

    // Called by the UI router: every press, a script's too, goes through its
    // hit test.
    void pointerDown(int pointer);
    void pointerUp(int pointer, bool inside);

private:
    int pressedBy_ = -1;
};

}  // namespace rl
