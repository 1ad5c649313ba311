#pragma once
// The run's heads-up display and pause control, on "MAIN": shows the stored
// balances, pauses and resumes with the global time scale, and leads out of
// the run by replay, exit or the back key, or to watching it again. Every run
// starts with time running.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/store/stored_int.hpp"
#include "progress/store_keys.hpp"

namespace rl {

class UiText;

class UIManager : public ComponentOf<UIManager> {
public:
    Ref<SceneObject> pauseBtn;
    Ref<SceneObject> playBtn;
    Ref<SceneObject> pausePanel;
    Ref<UiText> coinText;
    Ref<UiText> diamondText;

    void onBegin() override;
    void onFrame() override;

    void OnPausePress();
    void OnResumePress();
    void OnReplay();
    void OnExitPress();
    void OnWatchAgain();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&UIManager::OnPausePress>("OnPausePress"), bind<&UIManager::OnResumePress>("OnResumePress"),
        bind<&UIManager::OnReplay>("OnReplay"),         bind<&UIManager::OnExitPress>("OnExitPress"),
        bind<&UIManager::OnWatchAgain>("OnWatchAgain"),
    };

private:
    // The balances as shown: their texts are made again when a number changes.
    StoredInt coins_{key::coins};
    StoredInt diamonds_{key::diamonds};
    int64_t shownCoins_ = -1;
    int64_t shownDiamonds_ = -1;
};

}  // namespace rl
