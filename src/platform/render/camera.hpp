#pragma once
// The world camera: it looks at its object's position. One world unit is one
// metre; `pixelsPerMetre` is measured on the 1280x720 canvas.

#include <limits>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace rl {

class Camera : public ComponentOf<Camera> {
public:
    Color background{0.483f, 0.917f, 1.0f, 1.0f};
    float pixelsPerMetre = 40.0f;
    // World height below which the background is hidden behind what is drawn
    // over it (set each frame by the scenery), so the sky is not drawn there.
    float backgroundHiddenBelow = -std::numeric_limits<float>::infinity();

    void setBackgroundColor(Color c) { background = c; }
};

}  // namespace rl
