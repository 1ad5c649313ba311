#pragma once
// Lays the scene's canvases out for a canvas of `canvas` pixels (from
// canvasSizeFor): each root Canvas moves by half of what the canvas has grown
// beyond its reference size, so that what is placed in reference pixels stays
// centred, and every UiAnchor below it places (and on a stretched axis sizes)
// its object. Canvases of the other orientation are left as they are. The
// scene remembers the canvas (Scene::canvasSize), which the draw list and the
// hit test then use. The engine lays the scene out when it is built, when the
// window changes size and after every frame; cheap enough for each.

#include "platform/core/math.hpp"

namespace rl {

class Scene;

void layoutScene(Scene& scene, Vec2 canvas);

}  // namespace rl
