#include "run/ui_manager.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/prefs_store.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/store_keys.hpp"
#include "shared/scene_names.hpp"
#include "vehicle/player_state.hpp"

namespace rl {

void UIManager::onBegin() {
    // Ends any freeze left from the run before: pause, crash or empty tank.
    engine().time().setTimeScale(1.0f);
    pausePanel->hide();
    pauseBtn->show();
    playBtn->hide();
}

void UIManager::onFrame() {
    const PrefsStore& prefs = engine().prefs();
    if (const int64_t coins = coins_.read(prefs); coinText && coins != shownCoins_) {
        coinText->text = numberText(coins);
        shownCoins_ = coins;
    }
    if (const int64_t diamonds = diamonds_.read(prefs); diamondText && diamonds != shownDiamonds_) {
        diamondText->text = numberText(diamonds);
        shownDiamonds_ = diamonds;
    }
    const Input& input = engine().input();
    if (input.wentDown(Key::Escape) || input.wentDown(Key::Backspace)) OnExitPress();
}

void UIManager::OnPausePress() {
    pauseBtn->hide();
    playBtn->show();
    engine().time().setTimeScale(0.0f);
    pausePanel->show();
    if (PlayerState* p = object().get<PlayerState>()) p->playState = false;
}

void UIManager::OnResumePress() {
    pauseBtn->show();
    playBtn->hide();
    engine().time().setTimeScale(1.0f);
    pausePanel->hide();
    if (PlayerState* p = object().get<PlayerState>()) p->playState = true;
}

void UIManager::OnReplay() { engine().loadScene(scene().name()); }

void UIManager::OnExitPress() {
    // The main menu's delays and fades need time to run.
    engine().time().setTimeScale(1.0f);
    engine().loadScene(kMainMenuScene);
}

void UIManager::OnWatchAgain() {
    // The run is over; watching it again takes time, and so does the menu after.
    engine().time().setTimeScale(1.0f);
    engine().loadScene(kWatchAgainScene);
}

}  // namespace rl
