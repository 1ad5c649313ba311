#pragma once
// The splash screen: the continue control and the touch panel stay hidden for
// three seconds, then show; a tap on either loads the main menu.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class SplashManager : public ComponentOf<SplashManager> {
public:
    Ref<SceneObject> continueBtn;
    Ref<SceneObject> TouchPanel;

    void onBegin() override;
    void ShowContinue();
    void OnTap();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&SplashManager::ShowContinue>("ShowContinue"),
        bind<&SplashManager::OnTap>("OnTap"),
    };
};

}  // namespace rl
