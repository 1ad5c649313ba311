#pragma once
// A short effect on this object's audio player, played by a control's press
// only while the "sound" switch is on.

#include "platform/core/component.hpp"

namespace rl {

class Sound : public ComponentOf<Sound> {
public:
    void PlaySound();

protected:
    void bindMethods() override { bind("PlaySound", [this] { PlaySound(); }); }
};

}  // namespace rl
