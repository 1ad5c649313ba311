#include "platform/ui_router.hpp"

#include <cmath>

#include "platform/draw_list.hpp"
#include "platform/scene.hpp"
#include "platform/ui_button.hpp"
#include "platform/ui_panel.hpp"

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

namespace {
// Does the item's rectangle of `size` (local units, centred) contain p?
bool covers(const DrawItem& it, Vec2 size, Vec2 p) {
    const Vec2 local = it.transform.inverse().apply(p);
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}
}  // namespace

UiButton* UiRouter::hitTest(Scene& scene, Vec2 p) {
    // From the topmost drawn item down: the first button under the press wins;
    // a card drawn above a button covers it, and a panel that dims the screen
    // behind it (a modal one) lets nothing below it be pressed.
    const DrawList list = buildDrawList(scene);
    for (auto g = list.canvases.rbegin(); g != list.canvases.rend(); ++g) {
        for (auto it = g->rbegin(); it != g->rend(); ++it) {
            if (it->kind == DrawItem::Kind::Button) {
                auto* b = const_cast<UiButton*>(static_cast<const UiButton*>(it->component));
                if (b->interactable && covers(*it, b->size, p)) return b;
            } else if (it->kind == DrawItem::Kind::Panel) {
                auto* panel = static_cast<const UiPanel*>(it->component);
                if (panel->color.a * it->alpha < 0.05f) continue;
                if (panel->dimBackground || covers(*it, panel->size, p)) return nullptr;
            }
        }
    }
    return nullptr;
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
