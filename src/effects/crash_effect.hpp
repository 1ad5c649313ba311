#pragma once
// The crash, seen: the camera shakes and a burst of debris, sparks and dust
// flies from where the vehicle hit, all in real time over the run the crash
// has frozen; the stop panel the crash put up comes in as the shake dies
// down (it can be pressed from the first moment, as the crash rule has it).
// The crash rule calls play() once it has shown its panel; this stands on the
// crash sensor's object.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class CameraRig;
class ParticleEmitter;
class AnimController;

class CrashEffect : public ComponentOf<CrashEffect> {
public:
    Ref<CameraRig> rig;
    Ref<ParticleEmitter> debris;
    Ref<ParticleEmitter> sparks;
    Ref<ParticleEmitter> dust;
    // The stop panels' entrances (an "enter" played in real time).
    Ref<AnimController> watchAdEntrance;
    Ref<AnimController> deathEntrance;
    float shakeMetres = 0.5f;
    float shakeSeconds = 0.6f;

    void play();
    int plays() const { return plays_; }

private:
    int plays_ = 0;
};

}  // namespace rl
