#pragma once
// The look of a spline-drawn ground: the colours of its body and of the bands
// along its surface. A profile is an asset: it outlives every scene, and
// ground shapes point at it. Widths are in metres, measured along the surface
// normal for the bands at the top and straight down for the deep soil. A
// literal type, so that a constexpr table can hold profiles.

#include <string_view>

#include "platform/core/math.hpp"

namespace rl {

struct TerrainProfile {
    std::string_view name;
    Color body{0.55f, 0.36f, 0.2f, 1.0f};   // the ground below the bands
    Color deep{0.45f, 0.28f, 0.15f, 1.0f};  // lower soil, from deepBelow down
    float deepBelow = 2.2f;
    Color speck{0.4f, 0.25f, 0.12f, 1.0f};    // pebbles in the body; alpha 0 for none
    Color surface{0.3f, 0.72f, 0.22f, 1.0f};  // the band along the top (grass, sand, asphalt)
    float surfaceWidth = 0.45f;
    Color edge{0.2f, 0.45f, 0.15f, 1.0f};  // a thin line under the band
    float edgeWidth = 0.08f;
    Color rim{0.55f, 0.86f, 0.36f, 1.0f};  // the lit top of the band
    float rimWidth = 0.1f;
    // Dashes along the middle of the band (road lines); alpha 0 for none.
    Color marking{1, 1, 1, 0};
    float markingWidth = 0.08f;
    float markingLength = 2.0f;
    float markingGap = 2.0f;
};

}  // namespace rl
