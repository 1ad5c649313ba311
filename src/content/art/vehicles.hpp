#pragma once
// The vehicles: the wheel the game turns, and a side view of each vehicle for
// the carousel.

#include <vector>

#include "content/art/art_kit.hpp"

namespace rl::art {

void drawWheel(PixelImage& img);

// "vehicle_<id>" for each vehicle, in the carousel's order.
std::vector<NamedArt> vehicleViews();

}  // namespace rl::art
