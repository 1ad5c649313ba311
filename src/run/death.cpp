/*
 * Stops the run on a crash and puts the vehicle back after a rescue. A ground contact leads to the
 * stop, which checks the fuel component on "MAIN" for an unused rescue and picks the final panel
 * or the ad offer. That component later calls back for the revive, and game time stays frozen
 * until its continue handler runs.
 */
#include "run/death.hpp"

#include "effects/crash_effect.hpp"
#include "platform/audio/audio_player.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "run/fuel_management.hpp"
#include "run/panel_text.hpp"
#include "run/run_music.hpp"

namespace rl {

void Death::onCollisionContact(const Collision& collision) {
    if (collision.collider == nullptr || collision.collider->tag() != "Ground") return;
    Crash();
}

void Death::Crash() {
    engine().time().setTimeScale(0.0f);
    // Set even when the ad offer comes up, because declining the offer shows this panel later
    // without writing a title.
    setPanelText(deathPanel, 0, "DEATH\n");
    SceneObject* main = scene().find("MAIN");
    FuelManagement* fuel = main ? main->get<FuelManagement>() : nullptr;
    AudioPlayer* crash = object().get<AudioPlayer>();
    CrashEffect* seen = object().get<CrashEffect>();
    if (fuel == nullptr || fuel->showedRewardedAd) {
        // The rescue is used up: the run is over and the sensor stays on.
        showPanel(deathPanel);
        if (AudioPlayer* m = runMusic(scene())) m->stop();
        if (crash) crash->play();
        if (seen) seen->play();
        return;
    }
    // Makes grantRescue call OnRevive and leave time stopped; after an empty tank it restarts time
    // at once.
    fuel->death = true;
    if (AudioPlayer* m = runMusic(scene())) m->stop();
    if (crash) crash->play();
    showPanel(watchAd);
    setPanelText(watchAd, 0, "DEATH\n");
    setPanelText(watchAd, 1, "WATCH AD TO REVIVE?\n");
    if (seen) seen->play();
    if (Collider* sensor = object().get<CircleCollider>()) sensor->setEnabled(false);
}

void Death::OnRevive() {
    if (SceneObject* vehicle = scene().findWithTag("Player")) {
        const Vec3 p = vehicle->position();
        vehicle->setPosition({p.x, p.y + 1.0f, 0.0f});
        vehicle->setRotation(0.0f);
        if (Body2D* body = vehicle->get<Body2D>()) body->setLinearVelocity({0.0f, 0.0f});
    }
    showPanel(revive);
    hidePanel(deathPanel);
    // Switched on only after the lift, so the sensor is not live at the spot of the crash.
    if (Collider* sensor = object().get<CircleCollider>()) sensor->setEnabled(true);
}

void Death::ReviveNow() {
    if (SceneObject* vehicle = scene().findWithTag("Player")) {
        const Vec3 p = vehicle->position();
        vehicle->setPosition({p.x, p.y + 3.0f, 0.0f});
        vehicle->setRotation(0.0f);
    }
    showPanel(revive);
    hidePanel(deathPanel);
}

}  // namespace rl
