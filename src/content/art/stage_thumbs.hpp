#pragma once
// The stage list's pictures: each stage's scenery on its sky, in a card, as
// the stage's entry in the table of stages describes it.

#include <vector>

#include "content/art/art_kit.hpp"

namespace rl::art {

// Each stage's card, under the name its entry gives, in the stage list's order.
std::vector<NamedArt> stageThumbs();

}  // namespace rl::art
