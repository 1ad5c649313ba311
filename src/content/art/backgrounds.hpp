#pragma once
// The splash and menu backgrounds.

#include "content/art/art_kit.hpp"

namespace rl::art {

void drawSplashBackground(PixelImage& img);
void drawMenuBackground(PixelImage& img);

}  // namespace rl::art
