#pragma once
// A landing after air time: a thud as loud as the landing was hard, a puff of
// dust from each wheel that touched down and, after a big drop, a jolt of the
// camera. Stands on an object of the vehicle with the AudioPlayer of the
// "landing" clip and the dust's ParticleEmitter; the thud is silent when the
// sound switch ("sound") is off.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class CircleCollider;
class Collider;
class Body2D;
class CameraRig;

class LandingThud : public ComponentOf<LandingThud> {
public:
    Ref<CircleCollider> frontWheel;
    Ref<CircleCollider> backWheel;
    Ref<Collider> hull;
    Ref<Body2D> body;
    Ref<CameraRig> rig;  // may be empty: no jolt
    float minAirSeconds = 0.3f;
    float minImpact = 1.5f;  // metres a second, downwards: softer is rolling, not landing

    // The last landing's downward speed in metres a second and its loudness
    // (0..1); 0 before the first.
    float lastImpact() const { return lastImpact_; }
    float lastGain() const { return lastGain_; }
    int landings() const { return landings_; }

    void onFrame() override;

private:
    bool grounded_ = false;  // has touched the ground since the run began
    float air_ = 0.0f;
    float fall_ = 0.0f;  // the fastest downward speed of this flight
    float lastImpact_ = 0.0f;
    float lastGain_ = 0.0f;
    int landings_ = 0;
};

}  // namespace rl
