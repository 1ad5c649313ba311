#pragma once
// A gauge needle that swings one degree a frame towards its low end (5) while
// a pedal is held and back up (to 99) when both are released. It starts at
// 100 and shows pedal use, not speed. Angles in degrees, counter-clockwise.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class MyCarController;

class Needle : public ComponentOf<Needle> {
public:
    bool rpm = true;     // false: the needle stays where begin put it
    bool boost = false;  // not read
    Ref<SceneObject> player;
    Ref<MyCarController> playerC;

    void onBegin() override;
    void onFrame() override;
};

}  // namespace rl
