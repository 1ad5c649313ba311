#pragma once
// The gauges: the fuel gauge with its bar and icon, the speedometer and its
// needle.

#include "content/art/art_kit.hpp"

namespace rl {

// Where the fuel bar sits in the fuel gauge frame, as fractions of the frame:
// centre x, centre y, width, height.
struct FuelWindow {
    float cx, cy, w, h;
};
inline constexpr FuelWindow kFuelWindow{0.575f, 0.5f, 0.78f, 0.5f};

}  // namespace rl

namespace rl::art {

void drawFuelIcon(PixelImage& img);
void drawFuelGauge(PixelImage& img);
void drawFuelGaugeFill(PixelImage& img);
void drawSpeedometer(PixelImage& img);
void drawNeedle(PixelImage& img);

}  // namespace rl::art
