/*
 * Builds the ghost's objects and its edge marker, then poses, shows and fades them. build has to
 * come first, because it fills the references that place and fade use without a test. place sets
 * the world poses, projects the body onto the canvas and switches between ghost and marker by
 * whether it is in view. fade lowers alpha_, which tint spreads over the pictures and place reads
 * to decide whether anything may show.
 */
#include "vehicle/ghost_car.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/vehicle_def.hpp"
#include "content/art/vehicles.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "shared/ui_build.hpp"

namespace rl {

namespace {

// Under the player's vehicle, which it may overlap: its wheels over its body.
constexpr int kLayerBody = art::kLayerVehicleBody - 3;
constexpr int kLayerWheel = art::kLayerVehicleBody - 2;

// The marker keeps to the edge, clear of the gauges at the top and of the
// booster and the pedals below.
constexpr float kMarkerInset = 112.0f;
constexpr float kMarkerTop = 190.0f;
constexpr float kMarkerBottom = 220.0f;

UiImage& picture(SceneObject& o, const char* sprite, Vec2 size, int layer) {
    auto& img = o.add<UiImage>();
    img.sprite = {sprite};
    img.size = size;
    img.layer = layer;
    return img;
}

}  // namespace

GhostCar& GhostCar::build(Scene& scene, const VehicleDef& vehicle, SceneObject& hud) {
    SceneObject& root = scene.addRoot("Ghost");
    auto& ghost = root.add<GhostCar>();
    ghost.vehicle = std::string(vehicle.id);
    // Inactive until place has given it a pose.
    root.setActive(false);

    SceneObject& body = root.addChild("Body");
    SceneObject& art = body.addChild("Art");
    const art::MetreBox box = art::bodyBox(vehicle);
    // The box's offset sits on this child, so the body object's own origin stays the point that
    // place positions and turns.
    art.setLocalPosition({box.centre().x, box.centre().y, 0});
    ghost.bodyObject = &body;
    // picture takes a C string, so the names in the vehicle's look must end in a null character.
    ghost.bodyPicture = &picture(art, vehicle.look.bodyPicture.data(), box.size(), kLayerBody);
    const float side = art::wheelSize(vehicle);
    SceneObject& front = root.addChild("FrontWheel");
    SceneObject& back = root.addChild("BackWheel");
    ghost.frontWheel = &front;
    ghost.backWheel = &back;
    ghost.frontPicture = &picture(front, vehicle.look.wheelPicture.data(), {side, side}, kLayerWheel);
    ghost.backPicture = &picture(back, vehicle.look.wheelPicture.data(), {side, side}, kLayerWheel);

    SceneObject& marker = uiAt(hud, "GhostMarker", {kMarkerInset, kMarkerTop});
    marker.setActive(false);
    ghost.marker = &marker;
    // The vehicle's side view says whose marker it is; the arrow points out.
    ghost.markerPicture = &uiImage(marker, "Picture", {0, 0}, vehicle.look.picture.data(), {96, 60});
    ghost.arrowLeft = &uiImage(marker, "ArrowLeft", {-62, 0}, "arrow_left", {52, 52});
    ghost.arrowRight = &uiImage(marker, "ArrowRight", {62, 0}, "arrow_right", {52, 52});
    ghost.markerText = &uiLabel(marker, "Text", {0, 46}, "", 24, {170, 32});
    ghost.camera = scene.camera();
    // Comes after the references are set, since tint skips those that are empty.
    ghost.tint();
    return ghost;
}

void GhostCar::tint() {
    for (UiImage* img : {bodyPicture.get(), frontPicture.get(), backPicture.get()})
        if (img) img->color = {0.85f, 0.92f, 1.0f, alpha_};
    // Rescales alpha_ so that the marker starts at full strength: at alpha_ 0.225 this is 0.5,
    // which gives the arrows 0.45 and the picture 0.35.
    const float markerAlpha = alpha_ / kAlpha;
    for (UiImage* img : {arrowLeft.get(), arrowRight.get()})
        if (img) img->color = {1.0f, 1.0f, 1.0f, 0.9f * markerAlpha};
    if (markerPicture) markerPicture->color = {0.85f, 0.92f, 1.0f, 0.7f * markerAlpha};
    if (markerText) markerText->color = {1.0f, 1.0f, 1.0f, markerAlpha};
}

void GhostCar::place(Pose body, Pose front, Pose back, Vec2 player) {
    body_ = body;
    ahead_ = body.at.x - player.x;
    // Once fade has brought alpha_ to 0, further calls keep the ghost hidden.
    object().setActive(alpha_ > 0.0f);
    bodyObject->setPosition({body.at.x, body.at.y, 0});
    bodyObject->setRotation(body.angle);
    frontWheel->setPosition({front.at.x, front.at.y, 0});
    frontWheel->setRotation(front.angle);
    backWheel->setPosition({back.at.x, back.at.y, 0});
    backWheel->setRotation(back.angle);

    // Where the run's camera shows it, in pixels of the canvas the screen has.
    const Vec2 canvas = object().scene()->canvasSize();
    // Without a camera the point stays at the middle of the canvas, so the ghost counts as in view
    // and the marker stays hidden.
    Vec2 p = canvas * 0.5f;
    float reach = 0.0f;  // canvas pixels from the body's origin to its far edge
    if (camera) {
        p = worldToCanvas(camera->object().position().xy(), camera->pixelsPerMetre, canvas).apply(body.at);
        // A little over half the longer side, in canvas pixels: a body of 3 by 1.5 metres at 50
        // pixels per metre reaches 90.
        reach = bodyPicture ? 0.6f * std::max(bodyPicture->size.x, bodyPicture->size.y) * camera->pixelsPerMetre : 0.0f;
    }
    // The ghost leaves the view only when its origin is a full reach past an edge: with a reach of
    // 90, x = -80 is still in view and x = -90 is not.
    inView_ = p.x > -reach && p.x < canvas.x + reach && p.y > -reach && p.y < canvas.y + reach;
    marker->setActive(!inView_ && alpha_ > 0.0f);
    if (inView_) return;
    const bool left = p.x < canvas.x * 0.5f;
    const bool offSide = p.x < 0.0f || p.x > canvas.x;
    // Past a side, the marker sits at that side's inset; otherwise it follows the ghost's x
    // between the insets. On a canvas 1280 wide, 1500 gives 1168 and 600 stays 600. The clamp
    // needs a canvas at least 224 wide.
    const float x = offSide ? (left ? kMarkerInset : canvas.x - kMarkerInset)
                            : std::clamp(p.x, kMarkerInset, canvas.x - kMarkerInset);
    const float y = std::clamp(p.y, kMarkerTop, kMarkerBottom);
    // The display's canvas moves with the screen's shape; the marker keeps to
    // the screen's edge.
    const Vec3 origin = marker->parent() ? marker->parent()->position() : Vec3{};
    // x and y are canvas positions, so the parent's own position is taken off to make them local.
    marker->setLocalPosition({x - origin.x, y - origin.y, 0});
    arrowLeft->object().setActive(left);
    arrowRight->object().setActive(!left);
    const std::string metres = numberText(static_cast<double>(std::fabs(ahead_)));
    // The sign goes into the words, the number being absolute; exactly level reads as ahead.
    markerText->text = metres + (ahead_ >= 0.0f ? " M AHEAD" : " M BEHIND");
}

void GhostCar::fade(float seconds) {
    // The rate is 0.45 per second, so a step of 0.1 seconds takes off 0.045. The max stops alpha_
    // at 0 after a long step.
    alpha_ = std::max(0.0f, alpha_ - kAlpha * seconds / kFadeSeconds);
    tint();
    // The marker hangs under the display, not under the ghost's root, so it has to be hidden
    // separately.
    if (alpha_ <= 0.0f) {
        object().setActive(false);
        marker->setActive(false);
    }
}

}  // namespace rl
