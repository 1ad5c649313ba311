// The controls over a run watched again: a banner that says what is shown
// and the way back to the menu, on a canvas above the run (which the
// application draws under it from the world that plays it).

#include "platform/core/scene.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/canvas.hpp"
#include "run/watch_again.hpp"
#include "scenes/scenes.hpp"
#include "shared/ui_build.hpp"

namespace rl {

void buildWatchAgainScene(Scene& scene, const GameAssets&) {
    SceneObject& canvas = scene.addRoot("Watch");
    canvas.add<Canvas>().sortOrder = 10;  // above the run's own display
    auto& watch = canvas.add<WatchAgain>();
    // Under the run's distance read-outs, clear of its popups; both keep to
    // the screen's top as the run's display does.
    SceneObject& banner = uiAt(canvas, "Banner", {640, 128});
    pin(banner, anchor::kTop);
    uiCard(banner, "Card", {0, 0}, {300, 52}, {0.08f, 0.09f, 0.13f, 0.72f}, {1, 1, 1, 0.5f}, 14.0f);
    watch.banner = &uiLabel(banner, "Text", {0, 0}, "REPLAY", 32, {280, 46});
    // Under the speed and fuel gauges, away from the run's pedals and pause control.
    SceneObject& menu = uiButton(canvas, "Menu", {124, 200}, "button_red", "MENU",
                                 Handler::to<&WatchAgain::OnWatchAgainBack>(watch), {200, 72});
    pin(menu, anchor::kTopLeft);
    watch.menuPulse = &menu.add<AnimController>();
}

}  // namespace rl
