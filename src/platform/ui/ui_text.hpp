#pragma once
// A text label, drawn in DejaVu Sans Bold. An unchanged label costs no
// rasterisation: the renderer caches the picture of the last text shown.

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace rl {

enum class TextAlign { Left, Center, Right };

class UiText : public ComponentOf<UiText> {
public:
    std::string text;
    float fontSize = 32.0f;  // canvas pixels
    Color color;
    TextAlign align = TextAlign::Center;
    Vec2 size{400.0f, 60.0f};  // the box the text is placed in
    bool outline = true;       // a dark rim keeps text readable on any ground
    // Breaks a text too wide for its box into lines between words, and
    // shrinks it only when the lines do not fit the box's height either
    // (text_wrap.hpp); otherwise a wide text is drawn smaller on one line.
    bool wrap = false;
    int layer = 0;
};

}  // namespace rl
