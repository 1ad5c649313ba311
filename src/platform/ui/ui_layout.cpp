#include "platform/ui/ui_layout.hpp"

#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_fit.hpp"
#include "platform/ui/ui_anchor.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"

namespace rl {

namespace {

// An object's own transform on a canvas (y down, angles counter-clockwise on
// screen), as the draw list reads it.
Affine localOf(const SceneObject& o) {
    // Most of a canvas is never turned: no trigonometry for it.
    float cs = 1.0f, sn = 0.0f;
    if (o.localRotation() != 0.0f) {
        const float r = degToRad(-o.localRotation());
        cs = std::cos(r);
        sn = std::sin(r);
    }
    const Vec2 s = o.localScale();
    const Vec3 p = o.localPosition();
    return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p.x, p.y};
}

void stretch(SceneObject& o, bool alongX, bool alongY, Vec2 size) {
    auto fit = [&](Vec2& v) {
        if (alongX) v.x = size.x;
        if (alongY) v.y = size.y;
    };
    for (auto& c : o.components()) {
        if (c->removed()) continue;
        if (auto* i = dynamic_cast<UiImage*>(c.get()))
            fit(i->size);
        else if (auto* p = dynamic_cast<UiPanel*>(c.get()))
            fit(p->size);
        else if (auto* b = dynamic_cast<UiButton*>(c.get()))
            fit(b->size);
        else if (auto* t = dynamic_cast<UiText*>(c.get()))
            fit(t->size);
    }
}

// Places the anchored objects below `o`, whose canvas transform is `space`.
// True when there are any. Each child is marked with what of its transform
// the layout reads: all of it when it holds anchored ones, its position when
// it is anchored itself.
bool place(SceneObject& o, const Affine& space, Vec2 canvas) {
    Affine toSpace{};
    bool inverted = false;  // toSpace is found for the first anchored child
    bool any = false;
    for (auto& child : o.children()) {
        SceneObject& ch = *child;
        const UiAnchor* a = ch.get<UiAnchor>();
        if (a != nullptr) {
            const Vec2 lo{a->min.x * canvas.x, a->min.y * canvas.y};
            const Vec2 hi{a->max.x * canvas.x, a->max.y * canvas.y};
            const Vec2 centre = (lo + hi) * 0.5f + a->offset;
            const bool alongX = a->max.x != a->min.x, alongY = a->max.y != a->min.y;
            if (alongX || alongY) stretch(ch, alongX, alongY, hi - lo + a->grow);
            if (!inverted) toSpace = space.inverse(), inverted = true;
            const Vec2 local = toSpace.apply(centre);
            ch.setLocalPosition({local.x, local.y, ch.localPosition().z});
        }
        const bool below = place(ch, space.then(localOf(ch)), canvas);
        ch.setReadByLayout(below          ? SceneObject::LayoutRead::Transform
                           : a != nullptr ? SceneObject::LayoutRead::Position
                                          : SceneObject::LayoutRead::None);
        any = any || a != nullptr || below;
    }
    return any;
}

}  // namespace

void layoutScene(Scene& scene, Vec2 canvas) {
    scene.setCanvasSize(canvas);
    const bool portrait = scene.portrait();
    const Vec2 ref = referenceCanvas(portrait);
    for (auto& root : scene.roots()) {
        const Canvas* cv = root->get<Canvas>();
        if (cv == nullptr || cv->portrait != portrait) continue;
        const Vec2 shift = (canvas - ref) * 0.5f;
        root->setReadByLayout(SceneObject::LayoutRead::Transform);
        root->setLocalPosition({shift.x, shift.y, root->localPosition().z});
        place(*root, localOf(*root), canvas);
    }
    // What the layout itself wrote asks for nothing more.
    scene.setLaidOutAt(scene.layoutStamp());
}

void updateLayout(Scene& scene, Vec2 canvas) {
    if (scene.canvasSize() == canvas && scene.laidOutAt(scene.layoutStamp())) return;
    layoutScene(scene, canvas);
}

}  // namespace rl
