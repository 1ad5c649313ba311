// The splash scene: the logo over a sunny hillside, a loading bar for the
// first three seconds, then a breathing continue control and a full-screen
// touch panel that both lead to the main menu.

#include <algorithm>

#include "content/art/sprite_art.hpp"
#include "menus/splash_manager.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_panel.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/repository.hpp"
#include "scenes/scenes.hpp"
#include "shared/ui_build.hpp"

namespace rl {

namespace {

// The splash's own motion: the logo fades in, the loading bar fills over the
// wait, and the continue control fades in when SplashManager shows it.
class SplashIntro : public ComponentOf<SplashIntro> {
public:
    Ref<AnimController> title;
    Ref<AnimController> tagline;
    Ref<SceneObject> loading;
    Ref<UiImage> loadingFill;
    Ref<SceneObject> continueBtn;
    float waitSeconds = 3.0f;

    void onBegin() override {
        title->setTrigger("FadeIn");
        tagline->setTrigger("FadeIn");
    }

    void onFrame() override {
        waited_ += engine().time().deltaTime();
        loadingFill->setFillAmount(std::min(1.0f, waited_ / waitSeconds));
        const bool ready = continueBtn->activeSelf();
        if (ready && !wasReady_) {
            loading->hide();
            if (auto* anim = continueBtn->get<AnimController>()) anim->setTrigger("FadeIn");
        }
        wasReady_ = ready;
    }

private:
    float waited_ = 0.0f;
    bool wasReady_ = false;
};

}  // namespace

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
    cover(bg);  // the whole screen, whatever its shape

    SceneObject& jeep = canvas.addChild("Jeep");
    jeep.setLocalPosition({250, 585, 0});
    jeep.setLocalRotation(7.0f);  // nose up the slope
    auto& jeepImage = jeep.add<UiImage>();
    jeepImage.sprite = {"vehicle_jeep"};
    jeepImage.size = {260, 130};
    // On the hillside, which the background draws at the same share of its
    // width and height at every shape.
    pinAt(jeep, {250 / kCanvasWidth, 585 / kCanvasHeight}, {0, 0});

    SceneObject& title = canvas.addChild("Title");
    title.setLocalPosition({kCanvasWidth / 2, 215, 0});
    auto& titleImage = title.add<UiImage>();
    titleImage.sprite = {"title"};
    titleImage.size = {860, 250};
    // The logo, the tagline and the continue control fade in: unseen until then.
    auto& titleAnim = title.add<AnimController>();
    titleAnim.hiddenUntilShown = true;

    SceneObject& tag = canvas.addChild("Tagline");
    tag.setLocalPosition({kCanvasWidth / 2, 352, 0});
    auto& tagText = tag.add<UiText>();
    tagText.text = "CLIMB EVERY HILL";
    tagText.fontSize = 34;
    tagText.size = {700, 56};
    tagText.color = {1.0f, 0.97f, 0.86f, 1.0f};
    auto& tagAnim = tag.add<AnimController>();
    tagAnim.hiddenUntilShown = true;

    SceneObject& managerObject = canvas.addChild("SplashManager");
    auto& manager = managerObject.add<SplashManager>();

    // The wait, shown as a filling bar where the continue control will be.
    SceneObject& loading = canvas.addChild("Loading");
    loading.setLocalPosition({kCanvasWidth / 2, 585, 0});
    auto& track = loading.add<UiPanel>();
    track.size = {440, 34};
    track.cornerRadius = 17;
    track.color = {0.08f, 0.10f, 0.18f, 0.85f};
    track.outline = {1, 1, 1, 0.0f};
    SceneObject& fill = loading.addChild("Fill");
    auto& fillImage = fill.add<UiImage>();
    fillImage.sprite = {"fuel_gauge_fill"};
    fillImage.size = {420, 18};
    fillImage.fillMethod = FillMethod::Horizontal;
    fillImage.setFillAmount(0.0f);
    SceneObject& loadingLabel = loading.addChild("Label");
    loadingLabel.setLocalPosition({0, -42, 0});
    auto& loadingText = loadingLabel.add<UiText>();
    loadingText.text = "LOADING";
    loadingText.fontSize = 24;
    loadingText.size = {400, 36};

    SceneObject& touch = canvas.addChild("TouchPanel");
    touch.setLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
    auto& touchButton = touch.add<UiButton>();
    touchButton.size = {kCanvasWidth, kCanvasHeight};
    cover(touch);
    touchButton.onPress = Handler::to<&SplashManager::OnTap>(manager);

    SceneObject& cont = canvas.addChild("ContinueButton");
    cont.setLocalPosition({kCanvasWidth / 2, 585, 0});
    auto& contButton = cont.add<UiButton>();
    contButton.size = {460, 104};
    contButton.onPress = Handler::to<&SplashManager::OnTap>(manager);
    auto& contImage = cont.add<UiImage>();
    contImage.sprite = {"button_green"};
    contImage.size = {460, 104};
    auto& contAnim = cont.add<AnimController>();
    contAnim.hiddenUntilShown = true;
    contAnim.setBool("pulse", true);
    SceneObject& label = cont.addChild("Label");
    label.setLocalPosition({0, -5, 0});
    auto& text = label.add<UiText>();
    text.text = "TAP TO CONTINUE";
    text.fontSize = 36;
    text.size = {420, 70};

    SceneObject& version = canvas.addChild("Version");
    version.setLocalPosition({kCanvasWidth - 90, kCanvasHeight - 24, 0});
    auto& versionText = version.add<UiText>();
    versionText.text = "v" RIDGELINE_VERSION;
    versionText.fontSize = 18;
    versionText.size = {160, 30};
    versionText.align = TextAlign::Right;
    versionText.color = {1, 1, 1, 0.75f};
    pin(version, anchor::kBottomRight);

    auto& intro = managerObject.add<SplashIntro>();
    intro.title = &titleAnim;
    intro.tagline = &tagAnim;
    intro.loading = &loading;
    intro.loadingFill = &fillImage;
    intro.continueBtn = &cont;

    // Nothing to press until SplashManager shows them.
    cont.setActive(false);
    touch.setActive(false);
    manager.continueBtn = &cont;
    manager.TouchPanel = &touch;
}

}  // namespace rl
