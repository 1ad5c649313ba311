/*
 * Turns named triggers and bools into a pose (alpha, scale, offset) and a set of flying particles.
 * setTrigger picks a clip and rewinds its clock, onFrame advances the clock, and visual works the
 * pose out afresh from it without changing anything. A clip that ends stays selected, so its
 * closing pose holds until another trigger with a clip arrives. The pulse and the particles keep
 * state of their own and can run while no clip plays.
 */
#include "platform/ui/anim_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"

namespace rl {

namespace {
float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float easeOutCubic(float t) {
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}
float easeInCubic(float t) { return t * t * t; }
// Overshoots to about 1.1 before settling at 1.
float easeOutBack(float t) {
    // c3 = c1 + 1 makes the curve start at 0: at t = 0, u is -1 and the sum is 1 - 2.9 + 1.9. At t
    // = 1 both terms vanish and 1 is left.
    const float c1 = 1.9f, c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}
constexpr float kSlide = 26.0f;  // canvas pixels a fading screen travels
constexpr size_t kMaxParticles = 160;
}  // namespace

// A name without a clip is counted too, but leaves the playing clip alone. Firing the clip that is
// already playing starts it again from 0.
void AnimController::setTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) it = triggers_.emplace(std::string(name), 0).first;
    ++it->second;
    const Clip clip = name == "show"      ? Clip::Show
                      : name == "FadeIn"  ? Clip::FadeIn
                      : name == "FadeOut" ? Clip::FadeOut
                      : name == "acq"     ? Clip::Acq
                      : name == "enter"   ? Clip::Enter
                                          : Clip::None;
    if (clip != Clip::None) {
        playing_ = std::string(name);
        clip_ = clip;
        elapsed_ = 0.0f;
    }
}

void AnimController::setBool(std::string_view name, bool value) {
    // The dust's "dirt" is set every frame the car drives: unchanged, it costs
    // no lookup.
    const bool dirt = name == "dirt";
    if (dirt && dirtStored_ && dirtOn_ == value) return;
    auto it = bools_.find(name);
    if (it == bools_.end())
        bools_.emplace(std::string(name), value);
    else
        it->second = value;
    // The two bools the frame reads, kept at hand so an idle controller costs
    // no lookups.
    if (dirt) {
        dirtOn_ = value;
        dirtStored_ = true;
    }
    if (name == "pulse") pulseOn_ = value;
}

bool AnimController::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int AnimController::triggerCount(std::string_view name) const {
    auto it = triggers_.find(name);
    return it == triggers_.end() ? 0 : it->second;
}

float AnimController::duration() const {
    switch (clip_) {
        case Clip::Show:
            return kShowIn + kShowHold + kShowOut;
        case Clip::FadeIn:
        case Clip::FadeOut:
            return kFade;
        case Clip::Acq:
            return kAcq;
        case Clip::Enter:
            return kEnter;
        case Clip::None:
            break;
    }
    return 0.0f;
}

float AnimController::progress() const {
    const float d = duration();
    if (d <= 0.0f) return clip_ == Clip::None ? 0.0f : 1.0f;
    // The clock may run up to a second past the end, so the ratio can exceed 1 before the clamp.
    return clamp01(elapsed_ / d);
}

AnimVisual AnimController::visual() const {
    AnimVisual v;
    if (clip_ == Clip::None) {
        if (hiddenUntilShown) v.alpha = 0.0f;
    } else if (clip_ == Clip::Show) {
        const float t = elapsed_;
        if (t < kShowIn) {
            const float u = t / kShowIn;
            v.scale = 0.3f + 0.7f * easeOutBack(u);
            // Opaque from u = 0.4, about 0.11 s in, while the scale is still overshooting.
            v.alpha = clamp01(u * 2.5f);
        } else if (t < kShowIn + kShowHold) {
            v.scale = 1.0f;
        } else if (t < kShowIn + kShowHold + kShowOut) {
            const float u = (t - kShowIn - kShowHold) / kShowOut;
            v.scale = 1.0f - 0.35f * easeInCubic(u);
            v.alpha = 1.0f - u;
            v.offset.y = -18.0f * easeInCubic(u);
        } else {
            v.alpha = 0.0f;
        }
    } else if (clip_ == Clip::FadeIn) {
        const float u = easeOutCubic(progress());
        v.alpha = u;
        v.offset.y = kSlide * (1.0f - u);
        v.scale = 0.97f + 0.03f * u;
    } else if (clip_ == Clip::FadeOut) {
        const float p = progress();
        const float u = easeOutCubic(p);
        v.alpha = p >= 1.0f ? 0.0f : 1.0f - u;
        v.offset.y = kSlide * u;
        v.scale = 1.0f - 0.03f * u;
    } else if (clip_ == Clip::Acq) {
        const float p = progress();
        const float u = easeOutCubic(p);
        v.offset.y = -70.0f * u;
        v.scale = 1.0f + 0.7f * u;
        v.alpha = p >= 1.0f ? 0.0f : 1.0f - p * p;
    } else if (clip_ == Clip::Enter) {
        // Never fully gone, so that its buttons answer from the first moment.
        const float u = clamp01((elapsed_ - kEnterWait) / (kEnter - kEnterWait));
        // For the first 0.25 s u stays 0, which gives alpha 0.06 and scale 0.86; the growth takes
        // the remaining 0.35 s.
        v.alpha = 0.06f + 0.94f * easeOutCubic(u);
        v.scale = 0.86f + 0.14f * easeOutBack(u);
    }
    // Multiplied onto the clip's scale, so both show at once: 4.5% either way, once every 1.1 s.
    if (pulseOn_) v.scale *= 1.0f + 0.045f * std::sin(pulseTime_ * 2.0f * kPi / 1.1f);
    v.scale *= scaleBy;
    return v;
}

// A xorshift step: from a nonzero seed the state never becomes 0, where it would stick. The low 24
// bits over 2^24 give 0 up to but not including 1, each value exact in a float.
float AnimController::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xffffff) / 16777216.0f;
}

void AnimController::stepDirt(float dt) {
    for (DirtParticle& p : particles_) {
        p.age += dt;
        p.velocity.y -= 7.0f * dt;  // lighter than a stone: dust hangs a little
        // Drag. The min keeps a long frame from reversing the velocity: at dt = 1 the factor is 0,
        // not -0.2.
        p.velocity = p.velocity * (1.0f - std::min(1.0f, 1.2f * dt));
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const DirtParticle& p) { return p.age >= p.life; });

    if (!dirtOn_ || !dirtTouchesGround) {
        emitDebt_ = 0.0f;
        return;
    }
    // Carries fractions of a particle between frames: 45 per second at dt = 0.016 adds 0.72, so
    // the first frame emits none and the second reaches 1.44, emits one and keeps 0.44.
    emitDebt_ += dirtRate * dt;
    const Vec3 at = object().position();
    const float r = degToRad(object().rotation());
    const float cs = std::cos(r), sn = std::sin(r);
    while (emitDebt_ >= 1.0f) {
        emitDebt_ -= 1.0f;
        // At the cap the debt is still paid off, so no burst follows once there is room.
        if (particles_.size() >= kMaxParticles) continue;
        DirtParticle p;
        // The spread is even sideways but leans upwards: 1.6 adds -0.8 to 0.8 in x and -0.48 to
        // 1.12 in y, before the turn into world axes.
        const Vec2 local{dirtVelocity.x + (random01() - 0.5f) * dirtSpread,
                         dirtVelocity.y + (random01() - 0.3f) * dirtSpread};
        p.velocity = {local.x * cs - local.y * sn, local.x * sn + local.y * cs};
        p.position = {at.x + (random01() - 0.5f) * 0.15f, at.y + (random01() - 0.5f) * 0.1f};
        p.life = 0.45f + random01() * 0.5f;
        p.size = dirtSize * (0.55f + random01() * 0.8f);
        // Most of it is clods of earth, the rest a paler dust.
        const float k = random01();
        p.color = k < 0.6f ? dirtColor : dustColor;
        const float shade = 0.85f + random01() * 0.3f;
        p.color.r = std::min(1.0f, p.color.r * shade);
        p.color.g = std::min(1.0f, p.color.g * shade);
        p.color.b = std::min(1.0f, p.color.b * shade);
        particles_.push_back(p);
    }
}

void AnimController::onFrame() {
    if (clip_ == Clip::None && !pulseOn_ && !dirtOn_ && particles_.empty()) return;
    const float dt = engine().time().deltaTime();
    const float step = clip_ == Clip::Enter ? engine().time().unscaledDeltaTime() : dt;
    // The cap lies past the end, so the closing pose is reached and the clock still stays bounded.
    if (clip_ != Clip::None) elapsed_ = std::min(elapsed_ + step, duration() + 1.0f);
    if (pulseOn_) pulseTime_ += dt;
    // With dt 0 the particles hang where they are, and none are born or dropped.
    if (dt > 0.0f) stepDirt(dt);
}

}  // namespace rl
