#include "platform/render/draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/particle_emitter.hpp"
#include "platform/render/polygon_shape.hpp"
#include "platform/render/terrain_shape.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/shown_later.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"

namespace rl {

namespace {

constexpr float kHiddenAlpha = 0.004f;

// Angles are counter-clockwise on screen in both spaces: on the y-down canvas
// that is the opposite turn of the same matrix.
Affine localOf(const SceneObject& o, bool canvasSpace) {
    const float r = degToRad(canvasSpace ? -o.localRotation() : o.localRotation());
    const float cs = std::cos(r), sn = std::sin(r);
    const Vec2 s = o.localScale();
    const Vec3 p = o.localPosition();
    return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p.x, p.y};
}

// Scales by `s` about `c`, then moves by `by`.
Affine aboutPoint(Vec2 c, float s, Vec2 by) { return {s, 0, 0, s, c.x - s * c.x + by.x, c.y - s * c.y + by.y}; }

float axisScale(const Affine& t) {
    // Geometric mean of the two axis lengths: the pixels per unit of an item.
    const float sx = std::sqrt(t.a * t.a + t.c * t.c);
    const float sy = std::sqrt(t.b * t.b + t.d * t.d);
    return std::sqrt(sx * sy);
}

// The component as a T, or null: by the type's kind key, which answers as
// dynamic_cast does for a type made with ComponentOf, at the cost of a call.
template <class T>
const T* kindOf(const Component* c) {
    static_assert(kAnswersKind<T>);
    return c->isKind(&kKindKey<T>) ? static_cast<const T*>(c) : nullptr;
}

struct Walker {
    Affine project;  // world -> canvas
    DrawList& out;
    bool portrait = false;   // an upright screen: only upright canvases show
    bool worldItems = true;  // false: the world is walked only for canvases below it
    bool laterOnly = false;  // only what is marked ShownLater is listed
    int order = 0;

    void walk(const SceneObject& o, const Affine& parentSpace, const Affine& post, float alpha, Color tint,
              std::vector<DrawItem>* group, bool world, const UiPanel* stack = nullptr, bool later = false) {
        if (o.destroyed()) return;
        if (laterOnly && !later) later = o.get<ShownLater>() != nullptr;
        if (!o.activeSelf() && !(later && o.get<ShownLater>() != nullptr)) return;
        const bool canvasSpace = !world || o.get<Canvas>() != nullptr;
        const Affine space = parentSpace.then(localOf(o, canvasSpace));  // object -> world (or canvas) units

        // A Canvas starts a screen-space group; its own transform is kept so
        // that placement agrees with UiRouter::bounds. Only the canvases of
        // the screen's orientation show.
        if (const Canvas* cv = o.get<Canvas>()) {
            if (cv->portrait != portrait) return;
            out.canvases.emplace_back();
            out.canvasSortOrders.push_back(cv->sortOrder);
            group = &out.canvases.back();
            world = false;
        }
        // Only the canvases wanted: a world object counts for nothing but the
        // showing and fading of what is below it.
        const bool listed = (worldItems || !world) && (!laterOnly || later);
        const Affine toCanvas = world ? project.then(space) : space;
        Affine myPost = post;
        float myAlpha = alpha;
        Color myTint = tint;

        if (const AnimController* anim = o.get<AnimController>()) {
            const AnimVisual v = anim->visual();
            myAlpha *= v.alpha;
            // What may show later is listed however faded it is now (a popup
            // waiting for its first showing).
            if (myAlpha <= kHiddenAlpha && !later && (!worldItems || anim->particles().empty())) return;
            const Vec2 c = toCanvas.apply({0, 0});
            myPost = post.then(aboutPoint(c, v.scale, v.offset));
            if (worldItems && !anim->particles().empty()) {
                DrawItem it;
                it.kind = DrawItem::Kind::Particles;
                it.component = anim;
                it.transform = post.then(project);
                it.baseScale = axisScale(project);
                it.world = true;
                it.alpha = alpha;
                it.layer = anim->particleLayer;
                it.order = order++;
                out.world.push_back(it);
            }
            if (myAlpha <= kHiddenAlpha && !later) return;
        }
        const UiButton* button = world ? nullptr : o.get<UiButton>();
        // The hit area does not shrink with the pressed look, so a finger that
        // went down inside is still inside when it lifts.
        const Affine hitXf = myPost.then(toCanvas);
        if (button != nullptr) {
            if (!button->interactable) {
                myTint = {tint.r * 0.55f, tint.g * 0.57f, tint.b * 0.62f, tint.a * 0.85f};
            } else if (button->pressed()) {
                myTint = {tint.r * 0.82f, tint.g * 0.82f, tint.b * 0.82f, tint.a};
                myPost = myPost.then(aboutPoint(toCanvas.apply({0, 0}), 0.93f, {0, 0}));
            }
        }

        const Affine xf = myPost.then(toCanvas);
        const float base = axisScale(toCanvas);
        if (!world)
            if (const UiPanel* pn = o.get<UiPanel>(); pn != nullptr && pn->stack != 0) stack = pn;
        int objectLayer = 0;
        bool haveLayer = false;
        auto add = [&](DrawItem::Kind kind, const Component* c, int layer) {
            if (!haveLayer) objectLayer = layer, haveLayer = true;
            DrawItem it;
            it.kind = kind;
            it.component = c;
            it.transform = xf;
            it.baseScale = base;
            it.world = world;
            it.alpha = myAlpha;
            it.tint = myTint;
            it.layer = layer;
            it.order = order++;
            it.stack = stack;
            if (world)
                out.world.push_back(it);
            else if (group != nullptr)
                group->push_back(it);
        };
        for (auto& comp : o.components()) {
            if (!listed) break;
            if (comp->removed()) continue;
            const Component* c = comp.get();
            if (auto* p = kindOf<PolygonShape>(c)) {
                if (world) add(DrawItem::Kind::Polygon, p, p->layer);
            } else if (auto* im = kindOf<UiImage>(c)) {
                add(DrawItem::Kind::Image, im, im->layer);
            } else if (auto* t = kindOf<UiText>(c)) {
                add(DrawItem::Kind::Text, t, t->layer);
            } else if (auto* pn = kindOf<UiPanel>(c)) {
                if (!world) add(DrawItem::Kind::Panel, pn, pn->layer);
            } else if (auto* ts = kindOf<TerrainShape>(c)) {
                if (world) add(DrawItem::Kind::Terrain, ts, ts->layer);
            } else if (auto* pe = kindOf<ParticleEmitter>(c)) {
                if (world && !pe->particles().empty()) {
                    add(DrawItem::Kind::Emitter, pe, pe->layer);
                    out.world.back().transform = post.then(project);  // particles live in world units
                    out.world.back().baseScale = axisScale(project);
                }
            }
        }
        // The button answers above its own pictures.
        if (button != nullptr && group != nullptr) {
            add(DrawItem::Kind::Button, button, objectLayer);
            group->back().transform = hitXf;
        }

        for (auto& ch : o.children()) walk(*ch, space, myPost, myAlpha, myTint, group, world, stack, later);
    }
};

// Whether a canvas lies at or below `o`, showing or not. Walking a world
// subtree without one lists nothing but the world's items.
bool holdsCanvas(const SceneObject& o) {
    if (o.get<Canvas>() != nullptr) return true;
    for (auto& ch : o.children())
        if (holdsCanvas(*ch)) return true;
    return false;
}

void sortGroup(std::vector<DrawItem>& g) {
    std::stable_sort(g.begin(), g.end(), [](const DrawItem& a, const DrawItem& b) { return a.layer < b.layer; });
}

// Of the panels of one stack in a group, the last drawn stays; the others go
// with everything on them.
void keepTopOfStacks(std::vector<DrawItem>& g) {
    std::vector<const UiPanel*> tops;
    for (auto it = g.rbegin(); it != g.rend(); ++it) {
        if (it->stack == nullptr) continue;
        bool seen = false;
        for (const UiPanel* t : tops) seen = seen || t->stack == it->stack->stack;
        if (!seen) tops.push_back(it->stack);
    }
    if (tops.empty()) return;
    g.erase(std::remove_if(g.begin(), g.end(),
                           [&](const DrawItem& it) {
                               if (it.stack == nullptr) return false;
                               for (const UiPanel* t : tops)
                                   if (t->stack == it.stack->stack) return t != it.stack;
                               return false;
                           }),
            g.end());
}

}  // namespace

Affine worldToCanvas(Vec2 centre, float ppm, Vec2 canvas) {
    return {ppm, 0, 0, -ppm, canvas.x * 0.5f - centre.x * ppm, canvas.y * 0.5f + centre.y * ppm};
}

Rect worldView(Vec2 centre, float ppm, Vec2 canvas) {
    const Vec2 half = canvas * (0.5f / ppm);
    return {centre.x - half.x, centre.y - half.y, half.x * 2.0f, half.y * 2.0f};
}

Rect boxOf(const Affine& t, Vec2 size) {
    const Vec2 h = size * 0.5f;
    Vec2 lo = t.apply({-h.x, -h.y}), hi = lo;
    for (Vec2 c : {Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
        const Vec2 q = t.apply(c);
        lo = {std::fmin(lo.x, q.x), std::fmin(lo.y, q.y)};
        hi = {std::fmax(hi.x, q.x), std::fmax(hi.y, q.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect cameraView(const Scene& scene) {
    const Camera* cam = scene.camera();
    if (cam == nullptr) return {};
    return worldView(cam->object().position().xy(), cam->pixelsPerMetre, scene.canvasSize());
}

DrawList buildDrawList(const Scene& scene, DrawParts parts) {
    DrawList out;
    Vec2 centre;
    float ppm = 40.0f;
    if (const Camera* cam = scene.camera()) {
        out.hasCamera = true;
        out.background = cam->background;
        out.backgroundHiddenBelow = cam->backgroundHiddenBelow;
        centre = cam->object().position().xy();
        ppm = cam->pixelsPerMetre;
    }
    out.canvasSize = scene.canvasSize();
    out.portrait = scene.portrait();
    out.view = worldView(centre, ppm, out.canvasSize);
    Walker w{worldToCanvas(centre, ppm, out.canvasSize), out, out.portrait, parts != DrawParts::CanvasesOnly,
             parts == DrawParts::ShownLater};
    for (auto& r : scene.roots())
        if (w.worldItems || holdsCanvas(*r)) w.walk(*r, Affine{}, Affine{}, 1.0f, Color{}, nullptr, true);
    // Upright, the game shows no world: only its turn-your-phone screen.
    if (!out.hasCamera || out.portrait) out.world.clear();

    // Canvases by sortOrder; equal orders keep hierarchy order.
    std::vector<size_t> idx(out.canvases.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::stable_sort(idx.begin(), idx.end(),
                     [&](size_t a, size_t b) { return out.canvasSortOrders[a] < out.canvasSortOrders[b]; });
    std::vector<std::vector<DrawItem>> sorted;
    std::vector<int> orders;
    for (size_t i : idx) {
        sorted.push_back(std::move(out.canvases[i]));
        orders.push_back(out.canvasSortOrders[i]);
    }
    out.canvases = std::move(sorted);
    out.canvasSortOrders = std::move(orders);
    sortGroup(out.world);
    for (auto& g : out.canvases) {
        sortGroup(g);
        if (parts != DrawParts::ShownLater) keepTopOfStacks(g);
    }
    return out;
}

}  // namespace rl
