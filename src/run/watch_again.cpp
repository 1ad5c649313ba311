/*
 * Leads to the main menu on Escape, Backspace or the menu button, and marks the recording's end
 * with a banner and a pulsing button.
 */
#include "run/watch_again.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/anim_controller.hpp"
#include "platform/ui/ui_text.hpp"
#include "shared/scene_names.hpp"

namespace rl {

void WatchAgain::onFrame() {
    const Input& input = engine().input();
    if (input.wentDown(Key::Escape) || input.wentDown(Key::Backspace)) OnWatchAgainBack();
}

void WatchAgain::ended() {
    if (banner) banner->text = "THE END";
    if (menuPulse) menuPulse->setBool("pulse", true);
}

void WatchAgain::OnWatchAgainBack() {
    // Set before loading, so that the menu does not start frozen.
    engine().time().setTimeScale(1.0f);
    engine().loadScene(kMainMenuScene);
}

}  // namespace rl
