#pragma once
// The stroke lettering: the letters of the logo as rounded strokes, the small
// labels drawn with them, and the RIDGELINE logo itself.

#include <string>

#include "content/art/art_kit.hpp"

namespace rl::art {

// A small label centred at c, `cap` pixels tall, white with a dark rim.
void label(PixelImage& img, const std::string& text, Vec2 c, float cap, Rgba fill = kWhite);
void drawTitle(PixelImage& img);

}  // namespace rl::art
