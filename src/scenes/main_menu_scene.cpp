// The main menu scene. For now it fills the store and shows a placeholder; the
// menus fill it in.

#include "platform/camera.hpp"
#include "platform/canvas.hpp"
#include "platform/scene.hpp"
#include "platform/ui_text.hpp"
#include "progress/repository.hpp"
#include "scenes/scenes.hpp"

namespace rl {

void buildMainMenuScene(Scene& scene, const GameAssets&) {
    scene.addRoot("Repository").add<Repository>();
    scene.addRoot("Camera").add<Camera>();
    SceneObject& canvas = scene.addRoot("Canvas");
    canvas.add<Canvas>();
    SceneObject& title = canvas.addChild("Title");
    title.setLocalPosition({kCanvasWidth / 2, 120, 0});
    auto& text = title.add<UiText>();
    text.text = "RIDGELINE";
    text.fontSize = 72;
    text.size = {900, 110};
}

}  // namespace rl
