#pragma once
// The controls over a run watched again: the run just ended plays once more
// from its recording (in a world of its own, which the application runs and
// draws under this scene), and the menu button or the back key leads to the
// main menu. Nothing here reads or writes the store.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class UiText;
class AnimController;

class WatchAgain : public ComponentOf<WatchAgain> {
public:
    Ref<UiText> banner;
    Ref<AnimController> menuPulse;  // on the menu button

    void onFrame() override;
    // The run has played to its end (or there was none to play).
    void ended();
    void OnWatchAgainBack();

    static constexpr Method kMethods[] = {
        bind<&WatchAgain::OnWatchAgainBack>("OnWatchAgainBack"),
    };
};

}  // namespace rl
