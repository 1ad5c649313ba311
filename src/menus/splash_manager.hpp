#pragma once
// The splash screen: the continue control and the touch panel stay hidden for
// three seconds, then show; a tap on either loads the main menu.

#include "platform/core/component.hpp"

namespace rl {

class SplashManager : public ComponentOf<SplashManager> {
public:
    SceneObject* continueBtn = nullptr;
    SceneObject* TouchPanel = nullptr;

    void onBegin() override;
    void ShowContinue();
    void OnTap();

    void remapReferences(const RefMap& map) override {
        map(continueBtn);
        map(TouchPanel);
    }

protected:
    void bindMethods() override;
};

}  // namespace rl
