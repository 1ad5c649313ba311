#pragma once
// A panel's text labels are the UiTexts met in a depth-first walk of its
// subtree, the panel's own object first: the first is usually its title.

#include <string>

#include "platform/core/scene_links.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_text.hpp"

namespace rl {

// The label at `index` (0 for the first), or null when the panel has fewer.
inline UiText* panelText(const SceneObject* panel, size_t index) {
    if (panel == nullptr) return nullptr;
    const auto labels = panel->getAllInChildren<UiText>();
    return index < labels.size() ? labels[index] : nullptr;
}

inline void setPanelText(const SceneObject* panel, size_t index, const std::string& text) {
    if (UiText* t = panelText(panel, index)) t->text = text;
}

inline void showPanel(SceneObject* panel) { setShown(panel, true); }
inline void hidePanel(SceneObject* panel) { setShown(panel, false); }

}  // namespace rl
