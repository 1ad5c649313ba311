#pragma once
// Helpers for the references a scene set-up hands to components. A reference
// the set-up left empty is a set-up fault; these do nothing with one rather
// than crash the game.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/scene_object.hpp"
#include "platform/ui/shown_later.hpp"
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

// Names the texts that label (the first UiText on the object or below it)
// may be given once it shows, so that they are made ahead (ShownLater).
inline void laterTexts(SceneObject* o, std::vector<std::string> texts) {
    UiText* t = o != nullptr ? o->getInChildren<UiText>() : nullptr;
    if (t == nullptr) return;
    ShownLater* later = t->object().get<ShownLater>();
    if (later == nullptr) later = &t->object().add<ShownLater>();
    later->texts = std::move(texts);
}

}  // namespace rl
