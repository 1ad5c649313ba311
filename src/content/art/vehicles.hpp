#pragma once
// The vehicles: the wheel the game turns, and a side view of each vehicle for
// the carousel and the house ad, drawn by the vehicle's shape in its picture
// colour (its look in the table of vehicles).

#include <vector>

#include "content/art/art_kit.hpp"

namespace rl::art {

void drawWheel(PixelImage& img);

// Each vehicle's side view, under the name its look gives, in the carousel's order.
std::vector<NamedArt> vehicleViews();

}  // namespace rl::art
