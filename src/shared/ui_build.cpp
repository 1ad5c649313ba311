/*
 * Assembles canvas widgets: each builder adds a named child to its parent, puts the widget
 * components on it, fills in their fields and returns the component or the object, so a caller can
 * go on to adjust, pin or nest it. Placing and anchoring are separate steps. An anchor is worked
 * out from where the widget already stands, so pin it only once it and its parents have their
 * positions.
 */
#include "shared/ui_build.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_anchor.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"

namespace rl {

// An anchor already there is reused, so pinning again replaces the earlier point and offset. Equal
// min and max make it a point rather than a stretched area.
UiAnchor& pinAt(SceneObject& o, Vec2 to, Vec2 offset) {
    UiAnchor* a = o.get<UiAnchor>();
    if (a == nullptr) a = &o.add<UiAnchor>();
    a->min = to;
    a->max = to;
    a->offset = offset;
    o.layoutChanged();
    return *a;
}

UiAnchor& pin(SceneObject& o, Vec2 to) {
    // Where it stands on the reference canvas: its position and its
    // parents' up to the canvas.
    Vec2 at;
    for (const SceneObject* p = &o; p != nullptr && p->get<Canvas>() == nullptr; p = p->parent())
        at = at + p->localPosition().xy();
    // On the 1280x720 canvas, a widget at {640, 128} pinned to {0.5, 0} gets the offset {0, 128}.
    // The canvas object's own position is left out of the sum.
    return pinAt(o, to, at - Vec2{to.x * kCanvasWidth, to.y * kCanvasHeight});
}

UiAnchor& cover(SceneObject& o) {
    UiAnchor* a = o.get<UiAnchor>();
    if (a == nullptr) a = &o.add<UiAnchor>();
    a->min = {0, 0};
    a->max = {1, 1};
    a->offset = {0, 0};
    o.layoutChanged();
    return *a;
}

SceneObject& uiAt(SceneObject& parent, const char* name, Vec2 p) {
    SceneObject& o = parent.addChild(name);
    o.setLocalPosition({p.x, p.y, 0});
    return o;
}

UiText& uiLabel(SceneObject& parent, const char* name, Vec2 p, const char* text, float size, Vec2 box,
                TextAlign align) {
    auto& t = uiAt(parent, name, p).add<UiText>();
    t.text = text;
    t.fontSize = size;
    t.size = box;
    t.align = align;
    return t;
}

UiImage& uiImage(SceneObject& parent, const char* name, Vec2 p, const char* sprite, Vec2 size) {
    auto& i = uiAt(parent, name, p).add<UiImage>();
    i.sprite = {sprite};
    i.size = size;
    return i;
}

SceneObject& uiButton(SceneObject& parent, const char* name, Vec2 p, const char* sprite, const char* text,
                      Handler handler, Vec2 size) {
    SceneObject& o = uiAt(parent, name, p);
    auto& img = o.add<UiImage>();
    img.sprite = {sprite};
    img.size = size;
    auto& b = o.add<UiButton>();
    b.size = size;
    b.onPress = std::move(handler);
    // The text scales with the button: the default 250x84 gives a font size of 33.6 in a 230x74
    // box.
    uiLabel(o, "Label", {0, 0}, text, size.y * 0.4f, {size.x - 20, size.y - 10});
    return o;
}

SceneObject& uiRoundButton(SceneObject& parent, const char* name, Vec2 p, const char* icon, Handler handler,
                           float diameter) {
    SceneObject& o = uiAt(parent, name, p);
    auto& img = o.add<UiImage>();
    img.sprite = {"round_button"};
    img.size = {diameter, diameter};
    auto& b = o.add<UiButton>();
    // Presses are taken 4 pixels beyond the picture on each side: a diameter of 84 answers over
    // 92.
    b.size = {diameter + 8, diameter + 8};
    b.onPress = std::move(handler);
    uiImage(o, "Icon", {0, 0}, icon, {diameter * 0.57f, diameter * 0.57f});
    return o;
}

UiPanel& uiCard(SceneObject& parent, const char* name, Vec2 p, Vec2 size, Color color, Color outline, float radius) {
    auto& c = uiAt(parent, name, p).add<UiPanel>();
    c.size = size;
    c.color = color;
    c.outline = outline;
    c.cornerRadius = radius;
    return c;
}

SceneObject& uiPanel(SceneObject& parent, const char* name, Vec2 size, bool dim) {
    // This is the canvas centre only when the parent's origin is the canvas's own.
    SceneObject& o = uiAt(parent, name, {kCanvasWidth / 2, kCanvasHeight / 2});
    auto& p = o.add<UiPanel>();
    p.size = size;
    p.dimBackground = dim;
    return o;
}

}  // namespace rl
