#pragma once
// A fuel can along the road: fills the tank to 100, whatever it held, and
// gives the drive back.

#include "run/pickup.hpp"

namespace rl {

class FuelCannister : public ComponentOf<FuelCannister, Pickup> {
protected:
    void credit() override;
    Collider* ownCollider() override;
};

}  // namespace rl
