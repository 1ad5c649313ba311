#pragma once
// The stage list's pictures: each stage's scenery on its sky, in a card.

#include <vector>

#include "content/art/art_kit.hpp"

namespace rl::art {

// "stage_<id>" for each stage, in the stage list's order.
std::vector<NamedArt> stageThumbs();

}  // namespace rl::art
