#include "platform/ui/ui_button.hpp"

namespace rl {

void UiButton::pointerDown(int pointer) {
    if (pressedBy_ >= 0) return;  // one finger at a time holds a button
    pressedBy_ = pointer;
    onDown();
}

void UiButton::pointerUp(int pointer, bool inside) {
    if (pressedBy_ != pointer) return;
    pressedBy_ = -1;
    onUp();
    if (inside) onPress();
}

}  // namespace rl
