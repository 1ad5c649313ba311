#pragma once
// The run's heads-up display and pause control, on "MAIN": shows the stored
// balances, pauses and resumes with the global time scale, and leads out of
// the run by replay, exit or the back key. Every run starts with time running.

#include "platform/core/component.hpp"

namespace rl {

class UiText;

class UIManager : public ComponentOf<UIManager> {
public:
    SceneObject* pauseBtn = nullptr;
    SceneObject* playBtn = nullptr;
    SceneObject* pausePanel = nullptr;
    UiText* coinText = nullptr;
    UiText* diamondText = nullptr;

    void onBegin() override;
    void onFrame() override;

    void OnPausePress();
    void OnResumePress();
    void OnReplay();
    void OnExitPress();

    void remapReferences(const RefMap& m) override;

protected:
    void bindMethods() override;
};

}  // namespace rl
