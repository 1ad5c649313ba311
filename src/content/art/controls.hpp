#pragma once
// The controls: labelled and round buttons, the two pedals, and the marks
// laid over the stage cards.

#include "content/art/art_kit.hpp"

namespace rl::art {

// A chunky 3D button: a darker lip below the face, which sinks when pressed.
void drawButton(PixelImage& img, Rgba top, Rgba bottom, bool pressed);
void drawRoundButton(PixelImage& img, Rgba top, Rgba bottom);
void drawPedal(PixelImage& img, bool gas);
// White, to be tinted: the shape of a stage card, to dim it, and a ring
// round it, to mark the chosen one.
void drawCardShade(PixelImage& img);
void drawCardFrame(PixelImage& img);

}  // namespace rl::art
