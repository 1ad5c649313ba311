/*
 * Works from the nearest thing to the farthest, raising one height below which the view is already
 * filled. The ground gives the first height, then each parallax layer's shapes are told the height
 * reached before that layer, and the layer may raise it for those behind. What remains at the end
 * goes to the camera for the sky. Wherever cover can't be shown to be complete, the height stays
 * as it was or becomes kNone, so the cost of doubt is extra drawing and not a hole in the picture.
 */
#include "terrain/backdrop_cover.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/parallax_layer.hpp"
#include "platform/render/polygon_shape.hpp"
#include "platform/render/terrain_shape.hpp"
#include "terrain/ground_manager.hpp"

namespace rl {

namespace {

// Stands for "nothing hidden". Being minus infinity, it loses to any real height in std::max.
constexpr float kNone = -std::numeric_limits<float>::infinity();
// Kept out of what is hidden on top of the height worked out: a pixel or two
// either way where a rasteriser rounds an edge.
constexpr float kMarginPixels = 3.0f;

// Without turn or skew a level line stays level, so one height can be carried between world and
// tile by ty and d alone. A positive d also keeps up as up and makes the division by it possible.
bool upright(const Affine& t) { return std::fabs(t.b) < 1e-6f && std::fabs(t.c) < 1e-6f && t.d > 0.0f; }

}  // namespace

Camera* BackdropCover::camera() {
    if (Camera* c = camera_.get(); c != nullptr && c->object().showing()) return c;
    camera_ = scene().camera();
    return camera_.get();
}

float BackdropCover::groundCover(float left, float right, float bottom) const {
    if (ground == nullptr) return kNone;
    float lowest = std::numeric_limits<float>::infinity();
    float from = std::numeric_limits<float>::infinity(), to = -from;
    for (SceneObject* segment : ground->segments()) {
        for (const TerrainShape* shape : segment->getAllInChildren<TerrainShape>()) {
            const TerrainGeometry* g = shape->geometry();
            if (shape->profile() == nullptr || g == nullptr || g->curve.size() < 2) continue;
            const Affine t = shape->object().worldTransform();
            if (!upright(t) || !shape->object().showing()) return kNone;
            const Vec2 a = t.apply(g->curve.front()), b = t.apply(g->curve.back());
            // Grounds are laid end to end: one that does not join the others leaves a gap.
            if (to > -std::numeric_limits<float>::infinity() && (a.x > to + 0.01f || b.x < from - 0.01f)) return kNone;
            // The extent grows before the view test, so pieces outside the view still count when
            // the next one is checked for a gap.
            from = std::min(from, a.x), to = std::max(to, b.x);
            if (b.x < left || a.x > right) continue;
            // An underside above the view's bottom would let scenery show beneath the ground.
            if (t.apply({0.0f, g->bottom}).y > bottom) return kNone;
            // The surface is straight between samples: its lowest point over
            // the view is a sample in it or the one just beyond either end.
            for (size_t i = 0; i < g->curve.size(); ++i) {
                // With samples at x = 0, 1, 2, 3 and a view from 1.2 to 1.8, those at 1 and 2
                // count, although neither lies in the view.
                const float x0 = t.apply(g->curve[i > 0 ? i - 1 : i]).x;
                const float x1 = t.apply(g->curve[i + 1 < g->curve.size() ? i + 1 : i]).x;
                if (x1 < left || x0 > right) continue;
                lowest = std::min(lowest, t.apply(g->curve[i]).y);
            }
        }
    }
    // With no usable ground at all, `from` is still infinity and this returns kNone.
    if (from > left || to < right || !std::isfinite(lowest)) return kNone;
    return lowest;
}

void BackdropCover::onDeactivated() {
    if (Camera* cam = camera_.get()) cam->backgroundHiddenBelow = kNone;
    if (SceneObject* parent = object().parent())
        for (PolygonShape* shape : parent->getAllInChildren<PolygonShape>()) shape->hiddenBelow = kNone;
}

void BackdropCover::poseShapes() {
    // Many shapes may ask in one frame; the first ask does the work and the rest return here until
    // onFrame marks it stale again.
    if (!stale_ || !object().showing()) return;
    stale_ = false;
    workOut();
}

void BackdropCover::workOut() {
    Camera* cam = camera();
    SceneObject* parent = object().parent();
    if (cam == nullptr || parent == nullptr) return;
    const Vec2 at = cam->object().position().xy();
    const Vec2 size = ParallaxLayer::viewSize(*cam);
    const float left = at.x - size.x * 0.5f, right = at.x + size.x * 0.5f, bottom = at.y - size.y * 0.5f;
    // Pixels to metres: at 60 pixels per metre the margin is 0.05 m.
    const float margin = kMarginPixels / std::max(cam->pixelsPerMetre, 1e-3f);

    std::vector<ParallaxLayer*> layers;
    for (const auto& child : parent->children())
        if (ParallaxLayer* l = child->get<ParallaxLayer>(); l != nullptr && child->showing()) layers.push_back(l);

    // From the front to the back: what is hidden so far, from the bottom of the
    // view up to `covered`.
    float covered = groundCover(left, right, bottom);
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        const ParallaxLayer& layer = **it;
        // Taken before this layer adds its own cover, so a layer never hides itself.
        const float hidden = covered == kNone ? kNone : covered - margin;
        float top = std::numeric_limits<float>::infinity(), floor = -top;
        float from = top, to = -top;
        bool solid = true;
        for (const ParallaxLayer::Tile& tile : layer.tiles()) {
            SceneObject* o = tile.object.get();
            if (o == nullptr) continue;
            const Affine t = o->worldTransform();
            // World height into the tile's own: hidden at 3 with ty = 1 and d = 2 gives 1. Tiles
            // out of view are set too, and kNone clears an older height.
            for (PolygonShape* shape : o->getAllInChildren<PolygonShape>())
                shape->hiddenBelow = hidden == kNone || !upright(t) ? kNone : (hidden - t.ty) / t.d;
            const float x0 = t.tx, x1 = t.tx + layer.period;
            if (x1 < left || x0 > right) continue;
            from = std::min(from, x0), to = std::max(to, x1);
            const TileCover* c = o->get<TileCover>();
            if (c == nullptr || !c->solid || !upright(t)) {
                // The loop goes on, since the remaining tiles still need their heights set.
                solid = false;
                continue;
            }
            top = std::min(top, t.apply({0.0f, c->top}).y);
            floor = std::max(floor, t.apply({0.0f, c->floor}).y);
        }
        // The cover must join what is hidden below it. With covered at 2, a floor of 1.5 and a top
        // of 5 raise it to 5; a floor of 2.5 would leave a strip open, so nothing changes.
        if (solid && from <= left && to >= right && floor <= std::max(covered, bottom))
            covered = std::max(covered, top);
    }
    cam->backgroundHiddenBelow = covered == kNone ? kNone : covered - margin - kSkyLag;
}

}  // namespace rl
