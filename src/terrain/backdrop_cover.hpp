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
// Put the object under the parallax layers' parent; it reads where they placed
// their tiles when the frame is drawn.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/polygon_shape.hpp"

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

// Worked out only when a frame is drawn: the scenery's shapes ask it (as
// their ShapePoser) before they are read, and it works out every shape's
// height at the first ask after a frame. The sky's height is the one of the
// last frame drawn, kept lower by kSkyLag for what the camera may have moved
// since.
class BackdropCover : public ComponentOf<BackdropCover>, public ShapePoser {
public:
    static constexpr float kSkyLag = 1.0f;  // metres

    Ref<GroundManager> ground;

    void onFrame() override { stale_ = true; }
    void poseShapes() override;
    // Switched off, it leaves everything drawn whole again.
    void onDeactivated() override;

    // The world height up to which the ground hides everything from the
    // bottom of the view up, between world x `left` and `right`, or minus
    // infinity where it does not (a gap, or its bottom in view above `bottom`).
    float groundCover(float left, float right, float bottom) const;

private:
    void workOut();
    Camera* camera();
    bool stale_ = true;
    Ref<Camera> camera_;  // found once, again only once it is gone or hidden
};

}  // namespace rl
