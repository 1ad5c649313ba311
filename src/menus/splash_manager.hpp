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

protected:
    void bindMethods() override;
};

}  // namespace rl
