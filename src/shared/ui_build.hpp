#pragma once
// Small builders for canvas widgets, shared by the scene set-ups and the
// house ads: labels, pictures, labelled and round buttons, and panels.
// Positions are canvas pixels relative to the parent, laid out on the 1280x720
// reference canvas; sizes are canvas pixels. What is left as built stays
// centred as the canvas grows with the screen; `pin` keeps a widget to an edge
// or corner and `cover` stretches it over the whole screen.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/ui_text.hpp"

namespace rl {

class SceneObject;
class UiAnchor;
class UiImage;
class UiPanel;

// Points of the canvas (0..1 each way, y down) to pin widgets to.
namespace anchor {
inline constexpr Vec2 kTopLeft{0.0f, 0.0f};
inline constexpr Vec2 kTop{0.5f, 0.0f};
inline constexpr Vec2 kTopRight{1.0f, 0.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
inline constexpr Vec2 kRight{1.0f, 0.5f};
inline constexpr Vec2 kBottomLeft{0.0f, 1.0f};
inline constexpr Vec2 kBottom{0.5f, 1.0f};
inline constexpr Vec2 kBottomRight{1.0f, 1.0f};
}  // namespace anchor

// Keeps the object where it stands on the reference canvas relative to the
// point `to` of the canvas: {1, 1} keeps its distance from the bottom right
// corner as the screen grows. Its parents up to the canvas must be neither
// turned nor scaled.
UiAnchor& pin(SceneObject& o, Vec2 to);
// Pins the object to `to` with its centre `offset` canvas pixels from it.
UiAnchor& pinAt(SceneObject& o, Vec2 to, Vec2 offset);
// Stretches the object's widgets over the whole canvas, whatever its shape.
UiAnchor& cover(SceneObject& o);

SceneObject& uiAt(SceneObject& parent, const char* name, Vec2 position);
UiText& uiLabel(SceneObject& parent, const char* name, Vec2 position, const char* text, float fontSize, Vec2 box,
                TextAlign align = TextAlign::Center);
UiImage& uiImage(SceneObject& parent, const char* name, Vec2 position, const char* sprite, Vec2 size);
// A picture with a label on it that calls `onPress` when clicked.
SceneObject& uiButton(SceneObject& parent, const char* name, Vec2 position, const char* sprite, const char* text,
                      Handler onPress, Vec2 size = {250, 84});
// A round button with an icon.
SceneObject& uiRoundButton(SceneObject& parent, const char* name, Vec2 position, const char* icon, Handler onPress,
                           float diameter = 84);
// A card of a colour and outline with rounded corners.
UiPanel& uiCard(SceneObject& parent, const char* name, Vec2 position, Vec2 size, Color color, Color outline,
                float cornerRadius);
// A card centred on the canvas; `dim` darkens everything drawn before it and
// keeps presses from reaching it.
SceneObject& uiPanel(SceneObject& parent, const char* name, Vec2 size, bool dim);

}  // namespace rl
