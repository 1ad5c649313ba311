#pragma once
// A panel: a rounded card with outline and shadow behind a group of widgets.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace rl {

class UiPanel : public ComponentOf<UiPanel> {
public:
    Vec2 size{600.0f, 400.0f};
    Color color{0.13f, 0.16f, 0.24f, 0.94f};
    Color outline{1.0f, 1.0f, 1.0f, 0.9f};
    float cornerRadius = 28.0f;
    bool dimBackground = false;  // darkens everything drawn before it
    int layer = 0;
    // Panels that share a place on screen, such as the ways a run can stop,
    // share a non-zero stack: while several of one stack are showing, only the
    // one drawn last is drawn and pressed, with everything on it, so that one
    // frame and one title show, not one over the other.
    int stack = 0;
};

}  // namespace rl
