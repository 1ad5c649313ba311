#include "effects/camera_rig.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"

namespace rl {

namespace {

// The share of the way to a target that an ease with time constant `tau`
// covers in `dt`.
float easeStep(float dt, float tau) { return tau > 0.0f ? 1.0f - std::exp(-dt / tau) : 1.0f; }

// Keeps v within [lo, hi]; the middle when the range is empty (a view too
// small for its margins).
float within(float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : 0.5f * (lo + hi); }

}  // namespace

Rect visibleCanvas(const CanvasFit& fit) {
    if (fit.w <= 0 || fit.h <= 0) return {0.0f, 0.0f, fit.canvas.x, fit.canvas.y};
    const Vec2 lo = outputToCanvas(fit, {0.0f, 0.0f});
    const Vec2 hi = outputToCanvas(fit, {static_cast<float>(fit.outputW), static_cast<float>(fit.outputH)});
    const float x0 = std::max(0.0f, lo.x), y0 = std::max(0.0f, lo.y);
    const float x1 = std::min(fit.canvas.x, hi.x), y1 = std::min(fit.canvas.y, hi.y);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void CameraRig::shake(float metres, float seconds) {
    // A stronger shake takes over; a weaker one does not cut a strong one short.
    const float left = shakeAge_ < shakeSeconds_ ? shakeSize_ * (1.0f - shakeAge_ / shakeSeconds_) : 0.0f;
    if (metres < left) return;
    shakeSize_ = metres;
    shakeSeconds_ = std::max(seconds, 1e-3f);
    shakeAge_ = 0.0f;
}

void CameraRig::onBegin() {
    if (target == nullptr) target = scene().findWithTag("Player");
    if (target) body_ = target->get<Body2D>();
}

Vec2 CameraRig::desiredLead(Vec2 v) const {
    Vec2 lead = restLead;
    lead.x = std::clamp(restLead.x + leadPerSpeed * v.x, -maxLeadBehind, maxLeadAhead);
    // Going down (a slope, or falling from a jump), the view drops ahead of
    // the vehicle to show where it is going.
    if (v.y < 0.0f) lead.y -= std::min(maxDrop, -v.y * dropPerFallSpeed);
    return lead;
}

void CameraRig::onFrame() {
    if (!target) return;
    const GameTime& time = engine().time();
    const float dt = time.deltaTime();
    const Vec2 p = target->position().xy();
    const Vec2 v = body_ ? body_->getLinearVelocity() : Vec2{};
    if (!started_) {
        started_ = true;
        lead_ = restLead;
        settledY_ = p.y;
    }
    // ease (in game time: a frozen run's view stands still)
    if (dt > 0.0f) {
        lead_ = lead_ + (desiredLead(v) - lead_) * easeStep(dt, easeSeconds);
        settledY_ += (p.y - settledY_) * easeStep(dt, settleSeconds);
    }
    Vec2 centre{p.x + lead_.x, settledY_ + lead_.y};

    // keep the vehicle in view: its origin within the visible part of the
    // canvas less the margins, measured from the view's centre
    const float ppm = camera ? camera->pixelsPerMetre : 40.0f;
    const CanvasFit fit = engine().windowFit();
    const Rect vis = visibleCanvas(fit);
    const Vec2 mid = fit.canvas * 0.5f;  // where the camera looks
    const float left = (vis.x - mid.x) / ppm, right = (vis.x + vis.w - mid.x) / ppm;
    const float top = (mid.y - vis.y) / ppm, bottom = (mid.y - vis.y - vis.h) / ppm;
    centre.x = within(centre.x, p.x - right + marginSide, p.x - left - marginSide);
    centre.y = within(centre.y, p.y - top + marginTop, p.y - bottom - marginBottom);
    lead_ = {centre.x - p.x, centre.y - settledY_};

    // shake (in real time)
    Vec2 jolt;
    if (shakeAge_ < shakeSeconds_) {
        const float real = time.unscaledDeltaTime();
        shakeAge_ += real;
        shakePhase_ += real;
        const float fade = std::max(0.0f, 1.0f - shakeAge_ / shakeSeconds_);
        const float a = shakeSize_ * fade * fade;
        const float t = shakePhase_ * 2.0f * kPi;
        jolt = {a * (0.7f * std::sin(23.0f * t + 0.3f) + 0.3f * std::sin(37.0f * t)),
                a * (0.6f * std::sin(29.0f * t + 1.1f) + 0.4f * std::sin(17.0f * t + 2.0f))};
    }
    object().setPosition({centre.x + jolt.x, centre.y + jolt.y, object().depth()});
}

}  // namespace rl
