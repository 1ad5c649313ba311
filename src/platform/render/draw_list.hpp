#pragma once
// The order and placement of everything a scene shows, shared by the renderer
// and by the UI router's hit test so that a press reaches what is drawn on top.
//
// World first: polygons, images and texts that are not under a Canvas, and
// dirt particles and particle emitters (whose items map world units, not the
// object's, to canvas pixels), seen through the scene's camera (world y up,
// metres), which looks at the centre of the canvas the scene is laid out for
// (a wider screen sees more world). Then each Canvas by its sortOrder, in
// canvas pixels (y down); on an upright screen only the upright canvases, and
// no world. Within the world and
// within each canvas, items are ordered by layer, then hierarchy order. Only
// showing objects take part; a subtree faded fully out by its AnimController is
// left out. Every transform maps an item's local units to canvas pixels and
// already includes the animation and pressed-button effects. Rotations turn
// counter-clockwise on screen for positive angles, on a canvas as in the world.
// Of the showing panels of one stack (UiPanel::stack) only the one drawn last
// is listed, with what is on it.

#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/scene_object.hpp"

namespace rl {

class Scene;
class Component;
class AnimController;
class UiPanel;

struct DrawItem {
    enum class Kind { Polygon, Image, Text, Panel, Particles, Button, Terrain, Emitter };
    Kind kind = Kind::Image;
    const Component* component = nullptr;
    Affine transform;  // local units -> canvas pixels
    // Canvas pixels per local unit before animation effects: what sprites and
    // text are rasterised for, so that a popping popup does not re-rasterise.
    float baseScale = 1.0f;
    bool world = false;      // local y is up
    float alpha = 1.0f;      // product of the animation alphas above
    Color tint{1, 1, 1, 1};  // pressed / disabled look, multiplies the colour
    int layer = 0;
    int order = 0;  // hierarchy order over the whole scene
    // The stacked panel (UiPanel::stack) the item is part of, if any.
    const UiPanel* stack = nullptr;
};

struct DrawList {
    bool hasCamera = false;
    Color background{0.08f, 0.09f, 0.13f, 1.0f};
    // World height below which the background is hidden (Camera's).
    float backgroundHiddenBelow = -1e30f;
    // The canvas the scene is laid out for (canvas pixels, at least 1280x720
    // on a landscape screen), and whether it stands upright (then only the
    // upright canvases and no world are listed).
    Vec2 canvasSize{1280.0f, 720.0f};
    bool portrait = false;
    // The part of the world the camera shows on that canvas, in metres
    // (x, y the lower left corner, y up): wider on a wider screen.
    Rect view;
    std::vector<DrawItem> world;
    std::vector<std::vector<DrawItem>> canvases;  // bottom to top
    std::vector<int> canvasSortOrders;            // one per canvas, same order
};

// The world-to-canvas projection of a camera at `centre` (world units) onto
// a canvas of `canvas` pixels, the camera at its centre.
Affine worldToCanvas(Vec2 centre, float pixelsPerMetre, Vec2 canvas);
// The world rectangle such a camera shows (metres, lower left corner, y up).
Rect worldView(Vec2 centre, float pixelsPerMetre, Vec2 canvas);
// What the scene's camera shows on the canvas the scene is laid out for
// (empty without a camera): backgrounds that must cover the view use it.
Rect cameraView(const Scene& scene);
// The canvas bounding box of a rectangle of `size` local units centred on the
// origin of `transform` (an item's transform, say).
Rect boxOf(const Affine& transform, Vec2 size);
// What a list holds: everything, only the canvases (what a press can meet:
// the hit test's, which has no use for the world), or only what is marked
// ShownLater, each such subtree listed as if it showed now, whether it shows
// or not (its hidden children stay out, and every panel of a stack is listed).
enum class DrawParts { All, CanvasesOnly, ShownLater };
DrawList buildDrawList(const Scene& scene, DrawParts parts = DrawParts::All);

}  // namespace rl
