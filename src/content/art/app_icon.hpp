#pragma once
// The game's icon for a phone's home screen: the red jeep on a green ridge
// under a morning sky, square and filled to its edges (a launcher may cut it
// to a circle or a rounded square; everything that matters sits within the
// middle four fifths).

#include "content/art/art_kit.hpp"

namespace rl::art {

// Draws the icon over the whole image, whatever its size (square sizes such
// as 192 and 512 are the ones asked for).
void drawAppIcon(PixelImage& img);

}  // namespace rl::art
