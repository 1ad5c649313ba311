/*
 * Decides which button a pointer event belongs to by walking the draw list from the top down, so
 * that presses follow what is drawn. hitIn is the hit test behind both the routing and the static
 * queries, which either build a canvases-only list or use the one the caller passes. A Down stores
 * the hit button in held_ under its pointer id, and the Up with that id looks it up there, so the
 * release finds its button without having to hit it.
 */
#include "platform/ui/ui_router.hpp"

#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_panel.hpp"

namespace rl {

void UiRouter::bounds(const UiButton& b, Vec2& centre, Vec2& half) {
    const SceneObject& o = b.object();
    const Affine t = o.worldTransform();
    centre = {t.tx, t.ty};
    // Scale from the transform's columns; rotation of buttons is not supported.
    const float sx = std::sqrt(t.a * t.a + t.c * t.c);
    const float sy = std::sqrt(t.b * t.b + t.d * t.d);
    // A 200 by 80 button at scale 1.5 gets half extents of 150 and 60.
    half = {b.size.x * 0.5f * sx, b.size.y * 0.5f * sy};
}

namespace {

// Does the item's rectangle of `size` (local units, centred) contain p?
bool covers(const DrawItem& it, Vec2 size, Vec2 p) {
    // Taking the point into the item's own units lets the unscaled size be compared directly, and
    // a turned item is tested along its own axes. A point exactly on the edge counts as inside.
    const Vec2 local = it.transform.inverse().apply(p);
    return std::fabs(local.x) <= size.x * 0.5f && std::fabs(local.y) <= size.y * 0.5f;
}

}  // namespace

UiHit UiRouter::hitIn(const DrawList& list, Vec2 p) {
    // From the topmost drawn item down: the first button under the press wins;
    // a card drawn above a button covers it, and a panel that dims the screen
    // behind it (a modal one) lets nothing below it be pressed.
    for (auto g = list.canvases.rbegin(); g != list.canvases.rend(); ++g) {
        for (auto it = g->rbegin(); it != g->rend(); ++it) {
            if (it->kind == DrawItem::Kind::Button) {
                auto* b = const_cast<UiButton*>(static_cast<const UiButton*>(it->component));
                // A button that is not interactable does not end the walk: the press falls through
                // to whatever lies beneath it.
                if (b->interactable && covers(*it, b->size, p)) return {b, nullptr};
            } else if (it->kind == DrawItem::Kind::Panel) {
                auto* panel = static_cast<const UiPanel*>(it->component);
                // A nearly invisible panel blocks nothing, not even a dimming one: colour alpha
                // 0.94 on an item faded to 0.05 gives 0.047, below the limit.
                if (panel->color.a * it->alpha < 0.05f) continue;
                if (panel->dimBackground || covers(*it, panel->size, p)) return {nullptr, panel};
            }
        }
    }
    return {};
}

namespace {

UiTarget targetIn(const DrawList& list, UiButton& b) {
    UiTarget t;
    t.button = &b;
    for (const auto& g : list.canvases)
        for (const DrawItem& it : g)
            if (it.kind == DrawItem::Kind::Button && it.component == &b) {
                // The loop runs on after a match, so a button listed twice keeps the rectangle of
                // its last, topmost entry.
                t.drawn = true;
                t.rect = boxOf(it.transform, b.size);
            }
    if (!t.drawn) {
        // Nowhere on screen: where it stands as built, for the message.
        Vec2 c, half;
        UiRouter::bounds(b, c, half);
        t.rect = {c.x - half.x, c.y - half.y, half.x * 2.0f, half.y * 2.0f};
        return t;
    }
    // Only the centre is tried, so a button whose centre is covered counts as unreachable even
    // when its edges are free.
    t.onTop = UiRouter::hitIn(list, t.rect.centre());
    t.reachable = t.onTop.button == &b;
    return t;
}

std::string_view handlerName(const UiButton& b) {
    return b.onPress ? b.onPress.name() : b.onDown ? b.onDown.name() : b.onUp.name();
}

}  // namespace

UiHit UiRouter::hitAt(Scene& scene, Vec2 p) { return hitIn(buildDrawList(scene, DrawParts::CanvasesOnly), p); }

UiTarget UiRouter::target(Scene& scene, UiButton& button) {
    return targetIn(buildDrawList(scene, DrawParts::CanvasesOnly), button);
}

UiTarget UiRouter::target(Scene& scene, std::string_view method, Which which) {
    return target(buildDrawList(scene, DrawParts::CanvasesOnly), scene, method, which);
}

UiTarget UiRouter::target(const DrawList& list, Scene& scene, std::string_view method, Which which) {
    UiTarget first;
    for (UiButton* b : scene.getAll<UiButton>()) {
        if (!b->object().showing()) continue;
        const Handler& h = which == Which::Press ? b->onPress : which == Which::Down ? b->onDown : b->onUp;
        if (!h || h.name() != method) continue;
        UiTarget t = targetIn(list, *b);
        if (t.reachable) return t;
        if (!first.button) first = t;
    }
    return first;
}

std::string UiRouter::describe(const UiHit& hit) {
    if (hit.button) {
        const std::string h(handlerName(*hit.button));
        return "button " + hit.button->object().path() + (h.empty() ? "" : " (" + h + ")");
    }
    if (hit.panel) return "panel " + hit.panel->object().path();
    return "nothing";
}

// The order of the checks matters: hitIn passes over a button that is not interactable, so onTop
// would then name something beneath it rather than the real cause.
std::string UiRouter::whyUnreachable(const UiTarget& t) {
    if (t.reachable) return "";
    if (!t.button) return "is not showing";
    if (!t.button->interactable) return "is not interactable";
    if (!t.drawn) return "is not on screen (faded out)";
    if (!t.onTop.button && !t.onTop.panel) return "is not reached by a press at its centre";
    return "is covered by " + describe(t.onTop);
}

void UiRouter::dispatch(Scene& scene, const PointerEvent& e) { route(scene, e, nullptr); }

void UiRouter::dispatch(Scene& scene, const PointerEvent& e, const DrawList& canvases) { route(scene, e, &canvases); }

void UiRouter::route(Scene& scene, const PointerEvent& e, const DrawList* canvases) {
    const auto hitTest = [&](Vec2 p) { return canvases ? hitIn(*canvases, p).button : UiRouter::hitTest(scene, p); };
    // The listener also hears events that lead to nothing below, such as a Move or an Up whose
    // pointer holds no button.
    if (listener_) listener_->pointerRouted(e);
    switch (e.kind) {
        case PointerEvent::Kind::Down: {
            if (held_.count(e.id)) return;
            if (UiButton* b = hitTest(e.canvas)) {
                // A second finger on a held button is not recorded, so its own Up finds no entry
                // and cannot end the first finger's hold.
                if (b->pressed()) return;
                held_[e.id] = b;
                b->pointerDown(e.id);
            }
            break;
        }
        case PointerEvent::Kind::Up: {
            auto it = held_.find(e.id);
            if (it == held_.end()) return;
            UiButton* b = it->second;  // null when the button went since the press went down
            // Erased before any handler runs, since a handler that changed held_ could leave the
            // iterator dangling.
            held_.erase(it);
            if (b == nullptr) return;
            // Tested before pointerUp, because onUp may move or hide things. The result only
            // decides whether onPress follows; a button covered or made non-interactable while
            // held still gets its onUp.
            const bool inside = hitTest(e.canvas) == b;
            b->pointerUp(e.id, inside);
            break;
        }
        case PointerEvent::Kind::Move:
            break;
    }
}

}  // namespace rl
