/*
 * Moves a set of particles each frame and adds new ones at a steady rate or in bursts. The frame
 * step moves the living particles, drops those past their life, then turns the time passed into
 * whole births. Bursts and steady births share one spawn routine, which holds the limit and draws
 * speed, place, life, size and shade from a private random sequence.
 */
#include "platform/render/particle_emitter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

namespace rl {

float ParticleEmitter::random01() {
    // Zero would stay zero through the shifts below, so a seed of 0 starts from 1.
    if (state_ == 0) state_ = seed != 0 ? seed : 1u;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xffffff) / 16777216.0f;
}

void ParticleEmitter::spawn(Vec2 at) {
    // At the limit a birth is dropped, not put off, and draws no random numbers.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    const Vec2 local{velocity.x + (random01() - 0.5f) * spread.x, velocity.y + (random01() - 0.5f) * spread.y};
    if (turnsWithObject && object().scene() != nullptr) {
        const float r = degToRad(object().rotation());
        const float cs = std::cos(r), sn = std::sin(r);
        p.velocity = {local.x * cs - local.y * sn, local.x * sn + local.y * cs};
    } else {
        p.velocity = local;
    }
    p.velocity = p.velocity + carrierVelocity;
    p.position = {at.x + (random01() - 0.5f) * 2.0f * jitter, at.y + (random01() - 0.5f) * 2.0f * jitter};
    p.life = lifeMin + (lifeMax - lifeMin) * random01();
    p.size = sizeMin + (sizeMax - sizeMin) * random01();
    p.shade = 0.85f + 0.3f * random01();
    particles_.push_back(p);
}

void ParticleEmitter::burst(int count) { burstAt(object().position().xy(), count); }

void ParticleEmitter::burstAt(Vec2 at, int count) {
    for (int i = 0; i < count; ++i) spawn(at);
}

void ParticleEmitter::onFrame() {
    if (!emitting && particles_.empty()) return;
    const GameTime& time = engine().time();
    const float dt = unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    if (dt <= 0.0f) return;
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity = p.velocity * keep;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting) {
        debt_ = 0.0f;
        return;
    }
    // The fraction of a birth still owed carries over: rate 30 at 1/60 s adds 0.5, so one particle
    // comes every second frame.
    debt_ += rate * dt;
    const Vec2 at = object().position().xy();
    while (debt_ >= 1.0f) {
        debt_ -= 1.0f;
        spawn(at);
    }
}

}  // namespace rl
