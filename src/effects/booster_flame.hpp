#pragma once
// The booster seen and heard: while the drive controller's Booster flag is
// set, a flame roars from the vehicle's tail. Stands on the flame's object
// (at the tail, turning with the vehicle) with the ParticleEmitters of the
// flame (its own and its children's) and the
// AudioPlayer of the "booster" clip, which is silent when the sound switch
// ("sound") is off.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class MyCarController;

class BoosterFlame : public ComponentOf<BoosterFlame> {
public:
    Ref<MyCarController> car;

    void onFrame() override;

private:
    bool burning_ = false;
};

}  // namespace rl
