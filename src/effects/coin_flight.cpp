#include "effects/coin_flight.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/ui_image.hpp"

namespace rl {

namespace {

constexpr float kBounceSeconds = 0.22f;

float easeInOut(float t) { return t * t * (3.0f - 2.0f * t); }

// Where a flying coin's parent (the HUD canvas, moved to keep centred on a
// wider screen) puts the coin's own origin on the canvas.
Vec2 originOf(const SceneObject& coin) { return coin.parent() ? coin.parent()->position().xy() : Vec2{}; }

void drawAtScale(SceneObject& o, float s) {
    if (auto* anim = o.get<AnimController>()) anim->scaleBy = s;
}

// A coin is seen only while it flies. It stays active between flights, its
// picture see-through: a component with a frame of its own that showed and
// hid would have every frame's list of such components made again.
void setSeen(SceneObject& coin, bool seen) {
    if (auto* picture = coin.get<UiImage>()) picture->color.a = seen ? 1.0f : 0.0f;
}

}  // namespace

int CoinFlight::flying() const {
    return static_cast<int>(
        std::count_if(flights_.begin(), flights_.end(), [](const Flight& f) { return f.age >= 0.0f; }));
}

void CoinFlight::launch(SceneObject& pickup) {
    if (auto* picture = pickup.get<UiImage>()) picture->color.a = 0.0f;
    if (!camera) return;
    flights_.resize(coins.size());
    // The coin's place on the canvas, as the camera shows it now.
    const Vec2 at = worldToCanvas(camera->object().position().xy(), camera->pixelsPerMetre, scene().canvasSize())
                        .apply(pickup.position().xy());
    for (size_t i = 0; i < flights_.size(); ++i) {
        if (flights_[i].age >= 0.0f || !coins[i]) continue;
        flights_[i] = {at, 0.0f};
        const Vec2 local = at - originOf(*coins[i]);
        coins[i]->setLocalPosition({local.x, local.y, 0.0f});
        drawAtScale(*coins[i], 1.0f);
        setSeen(*coins[i], true);
        return;
    }
    // Every coin is in the air already: the counter bounces all the same.
    bounce_ = kBounceSeconds;
}

void CoinFlight::onFrame() {
    const float dt = engine().time().unscaledDeltaTime();
    const Vec2 to = counter ? counter->position().xy() : Vec2{};
    for (size_t i = 0; i < flights_.size() && i < coins.size(); ++i) {
        Flight& f = flights_[i];
        if (f.age < 0.0f || !coins[i]) continue;
        f.age += dt;
        if (f.age >= kSeconds) {
            f.age = -1.0f;
            setSeen(*coins[i], false);
            bounce_ = kBounceSeconds;
            continue;
        }
        // Up and over in an arc, quickest in the middle, shrinking to the
        // counter's size (from 1.25 to 0.8 of it).
        const float t = easeInOut(f.age / kSeconds);
        const Vec2 lift{0.5f * (f.from.x + to.x), std::min(f.from.y, to.y) - 120.0f};
        const Vec2 a = f.from + (lift - f.from) * t, b = lift + (to - lift) * t;
        const Vec2 p = a + (b - a) * t;
        const Vec2 local = p - originOf(*coins[i]);
        coins[i]->setLocalPosition({local.x, local.y, 0.0f});
        drawAtScale(*coins[i], 1.0f - 0.36f * t);
    }
    if (counter) {
        bounce_ = std::max(0.0f, bounce_ - dt);
        const float s = 1.0f + 0.3f * std::sin(kPi * bounce_ / kBounceSeconds);
        drawAtScale(*counter, s);
    }
}

}  // namespace rl
