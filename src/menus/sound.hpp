#pragma once
// A short effect on this object's audio player, played by a control's press
// only while the "sound" switch is on.

#include "platform/core/component.hpp"

namespace rl {

class Sound : public ComponentOf<Sound> {
public:
    void PlaySound();

    // Reached by name: by buttons, scripts and delayed calls.
    static constexpr Method kMethods[] = {
        bind<&Sound::PlaySound>("PlaySound"),
    };
};

}  // namespace rl
