#pragma once
// A coin along the road, worth `value` coins.

#include <cstdint>

#include "run/pickup.hpp"

namespace rl {

class Coin : public ComponentOf<Coin, Pickup> {
public:
    int32_t value = 1;

protected:
    void credit() override;
    Collider* ownCollider() override;
};

}  // namespace rl
