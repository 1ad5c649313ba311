#include "platform/core/input.hpp"

namespace rl {

// Only changes are told: a key held again (the system's key repeat) or let go
// again changes nothing a component can see.
void Input::press(Key k) {
    if (held_[index(k)]) return;
    down_[index(k)] = true;
    held_[index(k)] = true;
    if (listener_) listener_->keyChanged(k, true);
}

void Input::release(Key k) {
    if (!held_[index(k)]) return;
    held_[index(k)] = false;
    if (listener_) listener_->keyChanged(k, false);
}

void Input::releaseAll() {
    for (size_t i = 0; i < held_.size(); ++i) release(static_cast<Key>(i));
}

std::vector<PointerEvent> Input::takePointerEvents() {
    std::vector<PointerEvent> out;
    out.swap(pointers_);
    return out;
}

}  // namespace rl
