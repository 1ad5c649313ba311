#pragma once
// Lays the scene's canvases out for a canvas of `canvas` pixels (from
// canvasSizeFor): each root Canvas moves by half of what the canvas has grown
// beyond its reference size, so that what is placed in reference pixels stays
// centred, and every UiAnchor below it places (and on a stretched axis sizes)
// its object. Canvases of the other orientation are left as they are. The
// scene remembers the canvas (Scene::canvasSize), which the draw list and the
// hit test then use. The engine lays the scene out when it is built and when
// the window changes size, and after every frame in which something it reads
// changed (updateLayout).

#include "platform/core/math.hpp"

namespace rl {

class Scene;

void layoutScene(Scene& scene, Vec2 canvas);
// Lays the scene out as layoutScene does, unless nothing the layout reads
// changed since it last did: the canvas, the scene's objects and components
// and what shows, and the transforms of the canvas objects that are anchored
// or hold anchored ones. (A widget's size on a stretched axis is the
// layout's to write; an anchor's fields are set as the anchor is added, or
// SceneObject::layoutChanged is called.) Frames in which no screen changes
// cost a comparison.
void updateLayout(Scene& scene, Vec2 canvas);

}  // namespace rl
