#pragma once
// Turns two wheel bodies with a constant torque while the right-arrow key is
// held: no fuel test, no speed limit. No component refers to it.

#include "platform/core/component.hpp"

namespace rl {

class Body2D;

class moveForward : public ComponentOf<moveForward> {
public:
    Body2D* frontTyre = nullptr;
    Body2D* backTyre = nullptr;
    float speed = 0.0f;  // torque per second on each wheel

    void onFrame() override;

    void remapReferences(const RefMap& m) override;
};

}  // namespace rl
