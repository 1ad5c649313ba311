#pragma once
// Small builders for canvas widgets, shared by the scene set-ups and the
// house ads: labels, pictures, labelled and round buttons, and panels.
// Positions are canvas pixels relative to the parent; sizes are canvas pixels.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/ui_text.hpp"

namespace rl {

class SceneObject;
class UiImage;
class UiPanel;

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
