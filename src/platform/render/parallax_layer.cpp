#include "platform/render/parallax_layer.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"

namespace rl {

Vec2 ParallaxLayer::viewSize(const Camera& camera) {
    const float ppm = std::max(camera.pixelsPerMetre, 1e-3f);
    // A window wider than the canvas may show more of the world at the
    // sides: cover that too, whether it does or shows bars.
    float across = kCanvasWidth;
    const CanvasFit fit = camera.scene().engine().windowFit();
    if (fit.outputH > 0 &&
        static_cast<float>(fit.outputW) * kCanvasHeight > static_cast<float>(fit.outputH) * kCanvasWidth)
        across = kCanvasHeight * static_cast<float>(fit.outputW) / static_cast<float>(fit.outputH);
    return {across / ppm, kCanvasHeight / ppm};
}

Vec2 ParallaxLayer::originFrom(Vec2 camera) const {
    return {offset.x - factor.x * (camera.x - reference.x), offset.y - factor.y * (camera.y - reference.y)};
}

float ParallaxLayer::stationOf(int index) const {
    if (factor.x <= 0.0f) return reference.x;
    return reference.x + (offset.x + (static_cast<float>(index) + 0.5f) * period) / factor.x;
}

const Camera* ParallaxLayer::camera() {
    if (Camera* c = camera_.get(); c != nullptr && c->object().showing()) return c;
    camera_ = scene().camera();
    return camera_.get();
}

void ParallaxLayer::onFrame() {
    assert(period > 0.0f && factor.x >= 0.0f && factor.x <= 1.0f && factor.y >= 0.0f && factor.y <= 1.0f);
    const Camera* camera = this->camera();
    if (camera == nullptr || period <= 0.0f) return;
    const Vec3 at = camera->object().position();
    const Vec2 origin = originFrom(at.xy());
    object().setPosition({at.x + origin.x, at.y + origin.y, object().depth()});

    // The tiles that reach into the view, and one more on each side.
    const double half = viewSize(*camera).x * 0.5;
    const double p = period;
    const int first = static_cast<int>(std::floor((-half - origin.x) / p)) - 1;
    const int last = static_cast<int>(std::floor((half - origin.x) / p)) + 1;

    // Most frames the same tiles stay in view: nothing to hand out.
    if (first == first_ && last == last_ &&
        std::all_of(tiles_.begin(), tiles_.end(), [](const Tile& t) { return t.object != nullptr; }))
        return;
    first_ = first;
    last_ = last;
    std::erase_if(tiles_, [](const Tile& t) { return t.object == nullptr; });
    std::vector<SceneObject*> free;
    for (Tile& t : tiles_)
        if (t.index < first || t.index > last) free.push_back(t.object);
    std::erase_if(tiles_, [&](const Tile& t) { return t.index < first || t.index > last; });
    for (int i = first; i <= last; ++i) {
        if (std::any_of(tiles_.begin(), tiles_.end(), [i](const Tile& t) { return t.index == i; })) continue;
        SceneObject* tile = nullptr;
        if (!free.empty()) {
            tile = free.back();
            free.pop_back();
        } else {
            tile = &object().addChild("Tile");
        }
        tile->setLocalPosition({static_cast<float>(i * p), 0.0f, 0.0f});
        tiles_.push_back({tile, i});
        if (fill) fill(*tile, i);
    }
    // More tiles than the view needs (it shrank): the spare ones go.
    for (SceneObject* spare : free) spare->destroy();
    std::sort(tiles_.begin(), tiles_.end(), [](const Tile& a, const Tile& b) { return a.index < b.index; });
}

}  // namespace rl
