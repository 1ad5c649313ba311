#pragma once
// Keyboard state for the frame and the pointer presses waiting to be routed to
// the UI. Fed by the window or by a script; read by components.

#include <array>
#include <vector>

#include "platform/core/math.hpp"

namespace rl {

enum class Key { Right, Left, Up, Down, B, Escape, Backspace, Space, Count };

struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Down;
    int id = 0;   // mouse is 0; each touch finger has its own id
    Vec2 canvas;  // position on the 1280x720 UI canvas, y down
};

// Told of everything of the player's that reaches the game, in the order it
// does: each change of a key and each pointer event routed to the buttons,
// from the window, a script or the autopilot alike. A recording of the run
// listens (Engine::setInputListener).
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void keyChanged(Key key, bool down) = 0;
    virtual void pointerRouted(const PointerEvent& e) = 0;
};

class Input {
public:
    // Told of every change of a key; null: nobody. It must outlive the calls.
    void setListener(InputListener* listener) { listener_ = listener; }
    void press(Key k);
    void release(Key k);
    void releaseAll();
    bool held(Key k) const { return held_[index(k)]; }
    bool wentDown(Key k) const { return down_[index(k)]; }

    void pointer(const PointerEvent& e) { pointers_.push_back(e); }
    std::vector<PointerEvent> takePointerEvents();

    // Forgets this frame's key presses; call after the frame.
    void endFrame() { down_.fill(false); }

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> down_{};
    std::vector<PointerEvent> pointers_;
    InputListener* listener_ = nullptr;
};

}  // namespace rl
