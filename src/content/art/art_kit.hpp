#pragma once
// What every picture of the game shares: the palette, the frame a picture is
// laid out in, the standard finish of a shape and of a white glyph, and a few
// point lists. The pictures are drawn in code with PixelImage at whatever size
// they are shown.

#include <string>
#include <vector>

#include "platform/render/pixel_image.hpp"
#include "platform/render/sprite_library.hpp"

namespace rl::art {

// --- palette
extern const Rgba kInk;  // outlines
extern const Rgba kShadow;
extern const Rgba kWhite;
extern const Rgba kGold, kGoldDeep, kGoldRim;
extern const Rgba kRed, kRedDeep;
extern const Rgba kGreen, kGreenDeep;
extern const Rgba kBlue, kBlueDeep;
extern const Rgba kOrange, kOrangeDeep;

struct Frame {
    float w, h, s, cx, cy;  // size, the short side, the centre
};
Frame frameOf(const PixelImage& img);

// A shape with the game's standard finish: soft shadow, dark rim, gradient body
// and a gloss over its upper part.
void finished(PixelImage& img, const Shape& s, Rgba top, Rgba bottom, float unit, bool gloss = true);

// A white glyph with a rim and a shadow (icons).
void glyph(PixelImage& img, const Shape& s, float unit, Rgba top = kWhite, Rgba bottom = hex(0xDDE6F2));

std::vector<Vec2> ellipsePoints(Vec2 c, float rx, float ry, float t0, float t1, int n);

// A five-pointed star.
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner);

// A picture by name, as the sprite library takes it.
struct NamedArt {
    std::string name;
    SpriteLibrary::Generator draw;
};

}  // namespace rl::art
