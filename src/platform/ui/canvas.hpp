#pragma once
// Marks the root of a screen-space UI tree. Objects below it are laid out on a
// landscape canvas in pixels (origin top left, y down; an object's position is
// its centre) of a reference size of 1280x720, which fills the window and
// grows in its longer direction (canvas_fit.hpp). An object placed in
// reference pixels stays centred as the canvas grows (the root moves by half
// the growth); one with a UiAnchor keeps to an edge or corner instead, or
// stretches with the canvas.
//
// A canvas marked `portrait` is laid out on an upright canvas of 720x1280 and
// is the only thing drawn, and pressed, while the screen is taller than wide;
// the others show only while it is not.

#include "platform/core/component.hpp"

namespace rl {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

class Canvas : public ComponentOf<Canvas> {
public:
    int sortOrder = 0;      // canvases with a higher order draw on top
    bool portrait = false;  // shown only on an upright screen
};

}  // namespace rl
