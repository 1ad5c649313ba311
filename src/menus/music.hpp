#pragma once
// Starts or stops the background music on this object when its scene begins,
// by the stored "music" switch (an absent key counts as on).

#include "platform/core/component.hpp"

namespace rl {

class Music : public ComponentOf<Music> {
public:
    bool play = false;  // what begin decided

    void onBegin() override;
    // True starts the audio player on this object, false stops it.
    void playMusic(bool playM);
};

}  // namespace rl
