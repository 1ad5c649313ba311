#pragma once
// The ghost of the best run on the run's screen: the kept run's vehicle,
// driven again in a world of its own, shown translucent where that world has
// it (its body with the driver and its two wheels, nothing else of it). It is
// only a picture: no body, no collider, nothing the player's run can touch.
// When it is out of view a marker at the edge of the screen points to it and
// says how far ahead or behind the player it is. After the kept run's end it
// fades out.

#include <string>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class Camera;
class Scene;
class SceneObject;
class UiImage;
class UiText;
struct VehicleDef;

class GhostCar : public ComponentOf<GhostCar> {
public:
    static constexpr float kAlpha = 0.45f;       // how much of the ghost shows
    static constexpr float kFadeSeconds = 1.0f;  // from its run's end to gone

    struct Pose {
        Vec2 at;             // metres
        float angle = 0.0f;  // degrees, counter-clockwise
    };

    // The ghost of `vehicle` as a root "Ghost" of `scene`, and its marker on
    // the canvas `hud`; it shows from its first place().
    static GhostCar& build(Scene& scene, const VehicleDef& vehicle, SceneObject& hud);

    // Where the ghost's world has its body and its wheels now, and where the
    // player's vehicle is: after each frame of the run. Shows the ghost, or
    // the marker when it is out of view.
    void place(Pose body, Pose frontWheel, Pose backWheel, Vec2 player);
    // After its run has ended: fades for `seconds` more of the run.
    void fade(float seconds);

    // Metres the ghost is ahead of the player (behind: negative).
    float ahead() const { return ahead_; }
    // Whether the ghost is on screen (else the marker shows).
    bool inView() const { return inView_; }
    float alpha() const { return alpha_; }
    const Pose& body() const { return body_; }

    std::string vehicle;  // the id of the ghost's vehicle
    Ref<SceneObject> bodyObject, frontWheel, backWheel, marker;
    Ref<UiImage> bodyPicture, frontPicture, backPicture, markerPicture, arrowLeft, arrowRight;
    Ref<UiText> markerText;
    Ref<Camera> camera;  // the run's

private:
    void tint();

    Pose body_;
    float ahead_ = 0.0f;
    float alpha_ = kAlpha;
    bool inView_ = true;
};

}  // namespace rl
