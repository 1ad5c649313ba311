#pragma once
// Which pictures a frame asks the sprite library for, and at what size: the
// renderer sizes each image's picture here, and a window about to show its
// first frame paints the same list ahead while its renderer starts.

#include <optional>
#include <vector>

#include "platform/render/sprite_library.hpp"
#include "platform/ui/canvas_fit.hpp"

namespace rl {

struct DrawItem;
struct DrawList;

// The picture an image item is drawn from, at the output pixels it is
// rasterised for (its size at its base scale, not its animated one); nothing
// for an item that is not an image with a picture, or that shows nothing this
// frame (faded out, emptied, or smaller than half a pixel). With `evenFaded`
// a faded-out or emptied image still asks (one about to fade in).
std::optional<SpriteRequest> spriteRequestOf(const DrawItem& item, const CanvasFit& fit, bool evenFaded = false);
// Whether a world image lies wholly outside the canvas on the output, however
// it is turned: it is not drawn. False for anything else.
bool outOfSight(const DrawItem& item, const CanvasFit& fit);
// Every picture a frame of `list` (and of the canvases of `over`, drawn on
// top) asks for, each once, in drawing order; a world image out of sight
// asks for none.
std::vector<SpriteRequest> spriteRequestsOf(const DrawList& list, const CanvasFit& fit, const DrawList* over = nullptr);

}  // namespace rl
