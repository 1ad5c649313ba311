#pragma once
// A world-space spray of small soft particles: dust, sparks, a flame, a burst
// of debris. While `emitting` it gives off `rate` particles a second from its
// object's position; burst() gives off a number at once. Each particle flies
// on its own (gravity, drag), changes from startColor to endColor and grows by
// `grow` over its life, then goes. The renderer draws each as a soft disc,
// glowing (added to what is behind) when `additive`, stretched along its
// motion when `streak`.
//
// Units: metres, seconds, metres per second. New particles take `velocity`
// plus a random part within ±spread/2 on each axis, in the object's own frame
// (turning with it) when `turnsWithObject`, else in the world's. Particles
// move in game time, standing still while the game is frozen, unless
// `unscaledTime` (an effect that plays over a frozen run). The emitter draws
// its random numbers from its own seed: the game's stay untouched.

#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace rl {

struct Particle {
    Vec2 position;  // world metres
    Vec2 velocity;  // metres per second
    float age = 0.0f;
    float life = 1.0f;
    float size = 0.2f;   // diameter at birth, metres
    float shade = 1.0f;  // multiplies the colour: no two alike
};

class ParticleEmitter : public ComponentOf<ParticleEmitter> {
public:
    bool emitting = false;
    float rate = 30.0f;  // particles a second while emitting
    Vec2 velocity{0.0f, 1.0f};
    Vec2 spread{0.5f, 0.5f};
    bool turnsWithObject = true;
    // World velocity every new particle starts with besides its own: that of
    // whatever carries the emitter (a flame from a moving vehicle's tail).
    Vec2 carrierVelocity;
    float jitter = 0.05f;  // random offset of the birthplace, metres
    float lifeMin = 0.4f, lifeMax = 0.8f;
    float sizeMin = 0.1f, sizeMax = 0.2f;
    float grow = 1.0f;     // size at the end of its life, relative to birth
    float gravity = 0.0f;  // metres per second², downwards
    float drag = 0.0f;     // share of its speed a particle loses in a second
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    bool additive = false;
    bool streak = false;
    float streakSeconds = 0.04f;  // a streak is as long as this much of its flight
    bool unscaledTime = false;
    int layer = 5;  // world draw layer
    int maxParticles = 200;
    uint32_t seed = 0x2F6B3C1Du;

    // Gives off `count` particles now, from the object (or from `at`, world metres).
    void burst(int count);
    void burstAt(Vec2 at, int count);
    const std::vector<Particle>& particles() const { return particles_; }
    void clear() { particles_.clear(); }

    void onFrame() override;

private:
    void spawn(Vec2 at);
    float random01();

    std::vector<Particle> particles_;
    float debt_ = 0.0f;
    uint32_t state_ = 0;
};

}  // namespace rl
