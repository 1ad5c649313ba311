#pragma once
// What the backgrounds are painted with: ridges of hills, clouds, trees, the
// sky and the sun.

#include <functional>

#include "content/art/art_kit.hpp"

namespace rl::art {

// A ridge line from layered sines: smooth, wide hills with some character.
std::function<float(float)> ridge(float base, float amp, float period, float phase, float rough = 0.25f);
void cloud(PixelImage& img, Vec2 c, float s, float alpha = 1.0f);
void pine(PixelImage& img, Vec2 foot, float h, Rgba c);
void roundTree(PixelImage& img, Vec2 foot, float h, Rgba c);

// A hill layer from a ridge: gradient body, a lighter crest line.
void hillLayer(PixelImage& img, const std::function<float(float)>& h, Rgba top, Rgba bottom, float crest);
void sky(PixelImage& img, Rgba top, Rgba middle, Rgba horizon);
void sun(PixelImage& img, Vec2 c, float r);

}  // namespace rl::art
