#include "platform/ui_router.hpp"

#include <cmath>

#include "platform/scene.hpp"
#include "platform/ui_button.hpp"

namespace rl {

void UiRouter::bounds(const UiButton& b, Vec2& centre, Vec2& half) {
    const SceneObject& o = b.object();
    const Affine t = o.worldTransform();
    centre = {t.tx, t.ty};
    // Scale from the transform's columns; rotation of buttons is not supported.
    const float sx = std::sqrt(t.a * t.a + t.c * t.c);
    const float sy = std::sqrt(t.b * t.b + t.d * t.d);
    half = {b.size.x * 0.5f * sx, b.size.y * 0.5f * sy};
}

UiButton* UiRouter::hitTest(Scene& scene, Vec2 p) {
    // Later in hierarchy order draws on top, so the last hit wins.
    UiButton* hit = nullptr;
    for (UiButton* b : scene.getAll<UiButton>()) {
        if (!b->interactable || !b->object().showing()) continue;
        Vec2 c, h;
        bounds(*b, c, h);
        if (std::fabs(p.x - c.x) <= h.x && std::fabs(p.y - c.y) <= h.y) hit = b;
    }
    return hit;
}

void UiRouter::dispatch(Scene& scene, const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Kind::Down: {
            if (held_.count(e.id)) return;
            if (UiButton* b = hitTest(scene, e.canvas)) {
                if (b->pressed()) return;
                held_[e.id] = b;
                b->pointerDown(e.id);
            }
            break;
        }
        case PointerEvent::Kind::Up: {
            auto it = held_.find(e.id);
            if (it == held_.end()) return;
            UiButton* b = it->second;
            held_.erase(it);
            // The button may have been freed since the press went down.
            bool alive = false;
            for (UiButton* x : scene.getAll<UiButton>()) alive = alive || x == b;
            if (!alive) return;
            const bool inside = hitTest(scene, e.canvas) == b;
            b->pointerUp(e.id, inside);
            break;
        }
        case PointerEvent::Kind::Move:
            break;
    }
}

UiButton* UiRouter::findByHandler(Scene& scene, std::string_view method, Which which) {
    for (UiButton* b : scene.getAll<UiButton>()) {
        if (!b->interactable || !b->object().showing()) continue;
        const Handler& h = which == Which::Press ? b->onPress
                           : which == Which::Down ? b->onDown
                                                  : b->onUp;
        if (h && h.method == method) return b;
    }
    return nullptr;
}

}  // namespace rl
