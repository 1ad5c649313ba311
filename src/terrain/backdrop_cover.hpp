#pragma once
// What of the far scenery is hidden, worked out every frame so that it is not
// drawn: on a software rasteriser (llvmpipe, SDL's own) the layers filling
// the screen over each other are most of a frame. The ground hides everything
// behind it below the lowest point of its surface in view; a layer whose
// tiles each have an opaque piece running from one end to the other (a range
// from its crest down) hides the layers behind it below its lowest crest in
// view, as long as that piece reaches down to what hides the layers below it
// (or off the bottom of the screen). Each shape of a layer behind is then told
// the height below which it is hidden (PolygonShape::hiddenBelow), and the
// camera the height below which the sky is (Camera::backgroundHiddenBelow).
//
// Put the object after the parallax layers, under the same parent, so that
// they have placed their tiles for this frame's camera before it reads them.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class Camera;
class GroundManager;
class ParallaxLayer;

// What a tile of far scenery hides, in the tile's own metres: everything from
// `floor` up to `top` across its whole width. Set when the tile is painted.
class TileCover : public ComponentOf<TileCover> {
public:
    bool solid = false;
    float top = 0.0f;
    float floor = 0.0f;
};

class BackdropCover : public ComponentOf<BackdropCover> {
public:
    Ref<GroundManager> ground;

    void onFrame() override;
    // Switched off, it leaves everything drawn whole again.
    void onDeactivated() override;

    // The world height up to which the ground hides everything from the
    // bottom of the view up, between world x `left` and `right`, or minus
    // infinity where it does not (a gap, or its bottom in view above `bottom`).
    float groundCover(float left, float right, float bottom) const;

private:
    Camera* camera();
    Ref<Camera> camera_;  // found once, again only once it is gone or hidden
};

}  // namespace rl
