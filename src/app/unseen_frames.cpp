/*
 * Tells world animations from widget animations by looking for a Canvas up the parent chain first,
 * then down through all descendants.
 */
#include "app/unseen_frames.hpp"

#include "platform/core/component.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas.hpp"

namespace rl {

namespace {

bool hasCanvasBelow(const SceneObject& o) {
    if (o.get<Canvas>()) return true;
    for (const auto& ch : o.children())
        if (hasCanvasBelow(*ch)) return true;
    return false;
}

}  // namespace

bool onOrAboveACanvas(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->get<Canvas>()) return true;
    // An object above a canvas holds none itself, yet its animation can move the widgets below, so
    // it counts too.
    return hasCanvasBelow(o);
}

bool animatesOnlyTheWorld(const Component& c) {
    return c.isKind(&kKindKey<AnimController>) && !onOrAboveACanvas(c.object());
}

bool runsFramesUndrawn(const Component& c) { return !animatesOnlyTheWorld(c); }

}  // namespace rl
