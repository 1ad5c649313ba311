#pragma once
// A picture drawn turned straight into the surface SDL's software renderer
// draws into, in one pass.
//
// SDL (2.26) turns a copy by allocating a surface the size of the turned box,
// rotating the picture into it and then blending that onto the output, every
// time: for the vehicle's body and wheels, the gauge's needle and the streaked
// sparks that was a fifth of a drawn frame. Here each output pixel of the
// turned box (cut to the clip rectangle) is mapped back into the picture,
// sampled between its four nearest pixels and blended in place.
//
// The picture is kept premultiplied, so that sampling across its see-through
// edge fades to nothing rather than to black (no dark rims), and the pixels
// just outside it take a share of its edge, which smooths the turned edges.
// The box is placed in fractions of a pixel (SDL cuts it to whole pixels). The
// blend is SDL's: the texture's colour and alpha modulation applied, then
// source over (or added, for an additive copy).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/copy_clip.hpp"

struct SDL_Surface;

namespace rl {

// A picture's pixels kept beside its texture for drawing it turned:
// premultiplied 0xAARRGGBB, rows top to bottom.
class TurnedPicture {
public:
    // From straight-alpha 0xAARRGGBB pixels (a Bitmap's).
    TurnedPicture(const uint32_t* argb, int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* pixels() const { return pixels_.data(); }
    size_t bytes() const { return pixels_.size() * sizeof(uint32_t); }
    // The smallest rectangle holding every pixel that is not clear (empty
    // when all are): the rest of the turned box is not visited.
    PixelRect shown() const { return shown_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
    PixelRect shown_;
};

// Where a turned copy lands and how it is blended, as SDL_RenderCopyExF is
// asked: the box the picture fills upright, in output pixels, turned by
// `degrees` clockwise about its centre; flipped top to bottom within the box
// first when `flipVertical`.
struct TurnedPlacement {
    float x = 0, y = 0, w = 0, h = 0;
    float degrees = 0;
    bool flipVertical = false;
    uint8_t r = 255, g = 255, b = 255, a = 255;  // colour and alpha modulation
    bool additive = false;                       // SDL_BLENDMODE_ADD, else SDL_BLENDMODE_BLEND
};

// Draws `picture` into `target` as placed, touching no pixel outside `clip`
// (which lies within the target). The caller checks that the game can draw
// into the target itself (direct_surface.hpp) and has the renderer's queue
// flushed, so that what was drawn before is under it.
void turnedCopy(SDL_Surface* target, PixelRect clip, const TurnedPicture& picture, const TurnedPlacement& at);

}  // namespace rl
