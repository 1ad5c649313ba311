#pragma once
// Keeps a canvas widget to an edge, a corner or the whole of the canvas as
// the canvas grows with the screen (canvas.hpp), as anchors do in common UI
// toolkits. `min` and `max` are points of the canvas in 0..1 (0, 0 the top
// left, 1, 1 the bottom right):
//   - equal, the object's centre sits `offset` canvas pixels from that point
//     ({1, 1} with offset {-100, -120}: 100 px left of the right edge and 120
//     px above the bottom);
//   - apart on an axis, the object stretches between them on that axis: its
//     widgets' sizes (image, panel, button, text box) become the distance
//     between the two points plus `grow`, and `offset` moves its centre.
// The layout (ui_layout.hpp) places the object among the canvas's pixels
// whatever its parents are (which must not be turned or scaled) and writes its
// local position, and on a stretched axis its widgets' sizes, after every
// frame in which something it reads changed. Set the fields as the anchor is
// added (a later change: SceneObject::layoutChanged).

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace rl {

class UiAnchor : public ComponentOf<UiAnchor> {
public:
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};
    Vec2 offset;  // canvas pixels
    Vec2 grow;    // canvas pixels added to a stretched size
};

}  // namespace rl
