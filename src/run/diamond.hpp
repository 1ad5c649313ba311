#pragma once
// A diamond along the road: one diamond each.

#include "run/pickup.hpp"

namespace rl {

class Diamond : public ComponentOf<Diamond, Pickup> {
protected:
    void credit() override;
    Collider* ownCollider() override;
};

}  // namespace rl
