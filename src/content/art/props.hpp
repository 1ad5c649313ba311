#pragma once
// Props that stand on the ground: each picture's foot is its bottom edge.

#include "content/art/art_kit.hpp"

namespace rl::art {

void drawPropTree(PixelImage& img);
void drawPropBush(PixelImage& img);
void drawPropPine(PixelImage& img, bool snowy);
void drawPropCactus(PixelImage& img);
void drawPropRock(PixelImage& img);
void drawPropSnowman(PixelImage& img);

}  // namespace rl::art
