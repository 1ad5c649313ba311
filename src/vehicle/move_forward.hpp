#pragma once
// Turns two wheel bodies with a constant torque while the right-arrow key is
// held: no fuel test, no speed limit. No component refers to it.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class Body2D;

class moveForward : public ComponentOf<moveForward> {
public:
    Ref<Body2D> frontTyre;
    Ref<Body2D> backTyre;
    float speed = 0.0f;  // torque per second on each wheel

    void onFrame() override;
};

}  // namespace rl
