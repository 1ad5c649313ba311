/*
 * Builds the upright screen in one pass: a root with a portrait canvas sorted at 2000, a backdrop
 * passed through cover(), then a card that parents the logo, phone picture and two labels.
 */
#include "scenes/turn_screen_ui.hpp"

#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "shared/ui_build.hpp"

namespace rl {

namespace {
constexpr int kSortOrder = 2000;  // above everything, the house ads too
constexpr Color kGold{1.0f, 0.78f, 0.18f, 1.0f};
}  // namespace

void buildTurnScreen(Scene& scene) {
    SceneObject& root = scene.addRoot("TurnScreen");
    auto& canvas = root.add<Canvas>();
    canvas.portrait = true;
    canvas.sortOrder = kSortOrder;
    // Laid out on the upright canvas of 720x1280.
    const Vec2 mid{360, 640};
    cover(uiImage(root, "Sky", mid, "splash_background", {720, 1280}).object());
    UiPanel& card = uiCard(root, "Card", mid, {600, 640}, {0.06f, 0.08f, 0.15f, 0.86f}, {1, 1, 1, 0.7f}, 40.0f);
    // Offsets from here on are relative to the card, not the canvas. The card is 640 tall, so
    // content has to stay within 320 of its middle.
    uiImage(card.object(), "Logo", {0, -220}, "title", {440, 128});
    uiImage(card.object(), "Phone", {0, -20}, "turn_phone", {240, 240});
    UiText& title = uiLabel(card.object(), "Title", {0, 150}, "TURN YOUR PHONE", 48, {540, 64});
    title.color = kGold;
    uiLabel(card.object(), "Why", {0, 222}, "HOLD IT SIDEWAYS TO PLAY", 25, {540, 40});
}

}  // namespace rl
