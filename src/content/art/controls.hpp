#pragma once
// The controls: labelled and round buttons, and the two pedals.

#include "content/art/art_kit.hpp"

namespace rl::art {

// A chunky 3D button: a darker lip below the face, which sinks when pressed.
void drawButton(PixelImage& img, Rgba top, Rgba bottom, bool pressed);
void drawRoundButton(PixelImage& img, Rgba top, Rgba bottom);
void drawPedal(PixelImage& img, bool gas);

}  // namespace rl::art
