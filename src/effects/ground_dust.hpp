#pragma once
// Makes a wheel's dirt effect (the drive controller's "dirt") rise from where
// the wheel meets the ground, in the ground's own colours, thicker the faster
// the wheel spins, and none at all while the wheel is in the air. Stands on
// the dirt effect's object, next to its AnimController.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class CircleCollider;
struct TerrainProfile;

class GroundDust : public ComponentOf<GroundDust> {
public:
    Ref<CircleCollider> wheel;

    void onFrame() override;

private:
    const TerrainProfile* coloured_ = nullptr;  // the ground whose colours the dust has
};

}  // namespace rl
