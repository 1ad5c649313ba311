#pragma once
// The speed read-out: ten times the live vehicle's horizontal speed as a whole
// number followed by " M/S" (3.27 or -3.27 m/s both show 32). It stands on an
// object with the UiText it writes.

#include "platform/core/component.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class MyCarController;

class speed : public ComponentOf<speed> {
public:
    bool rpm = true;     // false: keeps the begin text
    bool boost = false;  // not read
    Ref<SceneObject> player;
    Ref<MyCarController> playerC;  // set on begin, not read

    void onBegin() override;
    void onFrame() override;

private:
    int spee = 0;        // not read or written
    ShownNumber shown_;  // the number the read-out shows
};

}  // namespace rl
