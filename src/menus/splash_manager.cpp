/*
 * Hides both controls on begin and shows them through one delayed call; both links are used
 * unchecked, so the scene must set them.
 */
#include "menus/splash_manager.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

namespace rl {

void SplashManager::onBegin() {
    continueBtn->hide();
    TouchPanel->hide();
    callLater<&SplashManager::ShowContinue>(3.0f);
}

void SplashManager::ShowContinue() {
    continueBtn->show();
    TouchPanel->show();
}

void SplashManager::OnTap() { engine().loadScene("MainMenu"); }

}  // namespace rl
