#pragma once
// An image widget: a sprite tinted by a colour, with a fill amount for gauges.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/sprite.hpp"

namespace rl {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class UiImage : public ComponentOf<UiImage> {
public:
    Sprite sprite;
    Color color;                // multiplies the sprite
    Vec2 size{100.0f, 100.0f};  // canvas pixels (world units in world space)
    FillMethod fillMethod = FillMethod::None;
    int layer = 0;  // higher layers draw later, then hierarchy order

    float fillAmount() const { return fill_; }
    // Clamped to 0..1, so a slightly negative tank shows an empty gauge.
    void setFillAmount(float f) { fill_ = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

private:
    float fill_ = 1.0f;
};

}  // namespace rl
