#pragma once
// What the run's camera follows: a point that eases after the live vehicle,
// looks ahead in its direction of travel and, on descents and jumps, drops to
// show the ground the vehicle is heading down to, clear of the HUD along the
// bottom. However it eases, the vehicle stays inside the view, away from its
// edges. The camera's own follow keeps its rules: it follows this point at a
// fixed offset. The rig also shakes, in real time so that it shakes a frozen
// run too (a crash), when asked.
//
// Units: metres and seconds. The lead is where the view's centre sits from
// the vehicle: a positive x looks ahead of it, a positive y above it.

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_fit.hpp"

namespace rl {

class Camera;
class Body2D;

// The part of the canvas a window shows, in canvas pixels: all of it (the
// canvas grows to fill the screen, bars only past its limits), less of it
// when the window crops it.
Rect visibleCanvas(const CanvasFit& fit);

class CameraRig : public ComponentOf<CameraRig> {
public:
    Ref<SceneObject> target;  // empty: the live vehicle, found on begin
    Ref<Camera> camera;       // for its scale and the view's size

    static constexpr Vec2 kRestLead{3.0f, 0.9f};
    Vec2 restLead = kRestLead;       // standing still
    float leadPerSpeed = 0.3f;       // seconds: how far ahead per metre a second
    float maxLeadAhead = 7.5f;       // metres
    float maxLeadBehind = 5.0f;      // metres, reversing
    float dropPerFallSpeed = 0.35f;  // seconds: how far down per metre a second of descent
    float maxDrop = 3.5f;            // metres
    float easeSeconds = 0.55f;       // how quickly the lead follows a change
    float settleSeconds = 0.1f;      // the bounce of the suspension, smoothed away
    // The vehicle's origin stays this far inside the view's edges (metres):
    // the vehicle's own size, and the HUD's strips along the top and bottom.
    float marginSide = 2.5f;
    float marginTop = 2.8f;
    float marginBottom = 3.2f;

    // A shake of `metres` that dies away over `seconds` of real time.
    void shake(float metres, float seconds);
    // Where the view's centre sits from the vehicle now, shake aside.
    Vec2 lead() const { return lead_; }

    void onBegin() override;
    void onFrame() override;

private:
    Vec2 desiredLead(Vec2 velocity) const;

    Ref<Body2D> body_;
    Vec2 lead_;
    float settledY_ = 0.0f;
    bool started_ = false;
    float shakeSize_ = 0.0f;
    float shakeSeconds_ = 0.0f;
    float shakeAge_ = 0.0f;
    float shakePhase_ = 0.0f;
};

}  // namespace rl
