#pragma once
// Marks the root of a screen-space UI tree. Objects below it are laid out on a
// 1280x720 landscape canvas in pixels (origin top left, y down; an object's
// position is its centre), scaled to fit the window with letterboxing.

#include "platform/core/component.hpp"

namespace rl {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

class Canvas : public ComponentOf<Canvas> {
public:
    int sortOrder = 0;  // canvases with a higher order draw on top
};

}  // namespace rl
