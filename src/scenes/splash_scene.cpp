// The splash scene: title art, and after three seconds a continue control and
// a full-screen touch panel that both lead to the main menu.

#include "menus/splash_manager.hpp"
#include "platform/camera.hpp"
#include "platform/canvas.hpp"
#include "platform/scene.hpp"
#include "platform/ui_button.hpp"
#include "platform/ui_image.hpp"
#include "platform/ui_text.hpp"
#include "progress/repository.hpp"
#include "scenes/scenes.hpp"

namespace rl {

void buildSplashScene(Scene& scene, const GameAssets&) {
    // First, so the store is filled before anything reads it.
    scene.addRoot("Repository").add<Repository>();
    scene.addRoot("Camera").add<Camera>();

    SceneObject& canvas = scene.addRoot("Canvas");
    canvas.add<Canvas>();

    SceneObject& bg = canvas.addChild("Background");
    bg.setLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
    auto& bgImage = bg.add<UiImage>();
    bgImage.sprite = {"splash_background"};
    bgImage.size = {kCanvasWidth, kCanvasHeight};

    SceneObject& title = canvas.addChild("Title");
    title.setLocalPosition({kCanvasWidth / 2, 250, 0});
    auto& titleImage = title.add<UiImage>();
    titleImage.sprite = {"title"};
    titleImage.size = {760, 220};

    SceneObject& managerObject = canvas.addChild("SplashManager");
    auto& manager = managerObject.add<SplashManager>();

    SceneObject& touch = canvas.addChild("TouchPanel");
    touch.setLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
    auto& touchButton = touch.add<UiButton>();
    touchButton.size = {kCanvasWidth, kCanvasHeight};
    touchButton.onPress = {&manager, "OnTap"};

    SceneObject& cont = canvas.addChild("ContinueButton");
    cont.setLocalPosition({kCanvasWidth / 2, 560, 0});
    auto& contButton = cont.add<UiButton>();
    contButton.size = {420, 96};
    contButton.onPress = {&manager, "OnTap"};
    auto& contImage = cont.add<UiImage>();
    contImage.sprite = {"button"};
    contImage.size = {420, 96};
    SceneObject& label = cont.addChild("Label");
    auto& text = label.add<UiText>();
    text.text = "TAP TO CONTINUE";
    text.fontSize = 38;
    text.size = {400, 80};

    manager.continueBtn = &cont;
    manager.TouchPanel = &touch;
}

}  // namespace rl
