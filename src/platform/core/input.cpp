#include "platform/core/input.hpp"

namespace rl {

void Input::press(Key k) {
    if (!held_[index(k)]) down_[index(k)] = true;
    held_[index(k)] = true;
}

void Input::release(Key k) { held_[index(k)] = false; }

void Input::releaseAll() { held_.fill(false); }

std::vector<PointerEvent> Input::takePointerEvents() {
    std::vector<PointerEvent> out;
    out.swap(pointers_);
    return out;
}

}  // namespace rl
