#pragma once
// Runs that always end: on "MAIN", it ends the run as a crash (the revive
// offer as usual, Death::Crash) when the live vehicle can no longer go on
// although its crash sensor never touched the ground:
//
// - below the ground: the body's origin more than kBelowGround metres under
//   the ground's surface (through it, or past its end). The vehicle is first
//   set back upright on the surface there, so that a revive starts from the
//   ground and not from under it;
// - tipped over: more than kTipDegrees from upright (on its side, stood on its
//   tail against a slope, on its roof) and nearly still for kTippedSeconds of
//   game time on end.
//
// It watches only while game time runs: a frozen run (a pause, a stop panel,
// a full-screen ad) is left as it is.

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class Body2D;
class Death;
class GroundManager;

class Stranded : public ComponentOf<Stranded> {
public:
    static constexpr float kBelowGround = 2.0f;      // metres
    static constexpr float kTipDegrees = 80.0f;      // from upright, either way
    static constexpr float kStillSpeed = 1.0f;       // m/s of the body: slower is nearly still
    static constexpr float kStillTurn = 1.0f;        // rad/s of the body
    static constexpr float kTippedSeconds = 3.0f;    // of game time
    static constexpr float kLiftAboveGround = 1.5f;  // metres, where a vehicle from below is set

    float tippedFor = 0.0f;  // seconds of game time the vehicle has lain tipped over and still

    void onBegin() override;
    void onFrame() override;

private:
    // Found on begin; "MAIN" is never copied from a template.
    Ref<SceneObject> vehicle_;
    Ref<Body2D> body_;
    Ref<Death> death_;
    Ref<GroundManager> ground_;
};

}  // namespace rl
