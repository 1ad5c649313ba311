#pragma once
// Helpers for the references a scene set-up hands to components. A reference
// the set-up left empty is a set-up fault; these do nothing with one rather
// than crash the game.

#include <string_view>

#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_text.hpp"

namespace rl {

// Shows or hides the object.
inline void setShown(SceneObject* o, bool on) {
    if (o) o->setActive(on);
}

// Sets the text of the first UiText on the object or below it (depth first).
inline void setFirstText(SceneObject* o, std::string_view text) {
    if (o == nullptr) return;
    if (UiText* t = o->getInChildren<UiText>()) t->text = std::string(text);
}

}  // namespace rl
