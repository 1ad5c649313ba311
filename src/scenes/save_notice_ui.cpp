/*
 * Builds a canvas root that carries the notice component, with the visible card in a child box.
 * The notice is handed the box and its reason label, and the card starts hidden.
 */
#include "scenes/save_notice_ui.hpp"

#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_panel.hpp"
#include "progress/save_notice.hpp"
#include "shared/ui_build.hpp"

namespace rl {

namespace {
constexpr int kSortOrder = 500;  // above the game's canvases, below the house ads
constexpr Vec2 kSize{380, 70};
constexpr Color kAmber{1.0f, 0.74f, 0.22f, 1.0f};
}  // namespace

void buildSaveNotice(Scene& scene, Vec2 anchor, Vec2 offset) {
    SceneObject& root = scene.addRoot("SaveNotice");
    root.add<Canvas>().sortOrder = kSortOrder;
    auto& notice = root.add<SaveNotice>();
    SceneObject& box = uiAt(root, "Box", {0, 0});
    pinAt(box, anchor, offset);
    auto& card = box.add<UiPanel>();
    card.size = kSize;
    card.color = {0.10f, 0.08f, 0.06f, 0.88f};
    card.outline = kAmber;
    card.cornerRadius = 16.0f;
    // Both lines are 380 - 28 = 352 wide, 14 clear on each side.
    UiText& title = uiLabel(box, "Title", {0, -14}, "PROGRESS CANNOT BE SAVED", 21, {kSize.x - 28, 30});
    title.color = kAmber;
    notice.reason = &uiLabel(box, "Reason", {0, 16}, "", 17, {kSize.x - 28, 26});
    notice.box = &box;
    // Hides only the card; the root with the notice component stays active.
    box.setActive(false);
}

}  // namespace rl
