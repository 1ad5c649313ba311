#pragma once
// Pickups and rewards: coin, diamond, fuel can, lock, star and trophy.

#include "content/art/art_kit.hpp"

namespace rl::art {

void drawCoin(PixelImage& img);
void drawDiamond(PixelImage& img);
void drawFuelCan(PixelImage& img);
void drawLock(PixelImage& img);
void drawStar(PixelImage& img);
void drawTrophy(PixelImage& img);

}  // namespace rl::art
