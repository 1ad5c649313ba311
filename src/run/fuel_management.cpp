#include "run/fuel_management.hpp"

#include <cassert>
#include <vector>

#include "platform/audio_player.hpp"
#include "platform/body_2d.hpp"
#include "platform/engine.hpp"
#include "platform/prefs_store.hpp"
#include "platform/scene.hpp"
#include "platform/ui_image.hpp"
#include "run/panel_text.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {

void FuelManagement::remapReferences(const RefMap& m) {
    m(fuelImg);
    m(PlayerVehicle);
    m(deathPanel);
    m(watchAdPanel);
    m(revive);
    m(playerController);
}

void FuelManagement::bindMethods() {
    bind("waitAndCheck", [this] { waitAndCheck(); });
    bind("OnWatchYes", [this] { OnWatchYes(); });
    bind("OnWatchNo", [this] { OnWatchNo(); });
    bind("OnContinueClick", [this] { OnContinueClick(); });
}

void FuelManagement::onBegin() {
    fuel = 100.0f;
    if (fuelImg) fuelImg->setFillAmount(1.0f);
    PlayerVehicle = scene().findWithTag("Player");
    assert(PlayerVehicle && "the run has a live vehicle");
    playerController = PlayerVehicle ? PlayerVehicle->get<MyCarController>() : nullptr;
    // Single precision throughout: the level as a float times the float -0.65.
    const float level = static_cast<float>(engine().prefs().GetInt("fuel"));
    fuelDepletingSpeed = level * -0.65f + 10.0f;
}

void FuelManagement::onFrame() {
    if (!playerController) return;
    // drain: only the two pedals count as driving
    if (playerController->GoForward || playerController->BrakePressed) {
        const Body2D* body = PlayerVehicle->get<Body2D>();
        const float vx = body ? body->getLinearVelocity().x : 0.0f;
        if ((vx > 1.5f || vx < -1.5f) && fuel > 0.0f)
            fuel = fuel - fuelDepletingSpeed * engine().time().deltaTime();
    }
    // booster key
    if (engine().input().wentDown(Key::B)) playerController->StartBooster();
    // gauge (the widget clamps a slightly negative tank to empty)
    if (fuelImg) fuelImg->setFillAmount(fuel / 100.0f);
    // empty tank: one pending check is queued for every such frame in which
    // game time moved. While time stands still (the low-fuel panel, a pause)
    // another check would come due at the very same moment as the last one
    // and repeat it, so none is added: the queue would otherwise grow by 60 a
    // second for as long as the panel stays up.
    if (fuel <= 0.0f) {
        playerController->HasFuel = false;
        const int64_t now = engine().time().gameMicros();
        if (now != lastCheckQueuedAt_) {
            lastCheckQueuedAt_ = now;
            callLater("waitAndCheck", 4.0f);
        }
    }
}

void FuelManagement::waitAndCheck() {
    if (fuel > 0.0f) return;
    if (SceneObject* m = scene().find("Music"))
        if (AudioPlayer* p = m->get<AudioPlayer>()) p->stop();
    if (AudioPlayer* own = object().get<AudioPlayer>()) {
        own->setClip(LowFuel);
        own->play();
    }
    engine().time().setTimeScale(0.0f);
    setPanelText(deathPanel, 0, "LOW FUEL\n");
    showPanel(deathPanel);
    if (showedRewardedAd) return;
    death = false;
    showPanel(watchAdPanel);
    setPanelText(watchAdPanel, 0, "LOW FUEL\n");
    setPanelText(watchAdPanel, 1, "WATCH AD FOR MORE FUEL?\n");
}

void FuelManagement::AcquiredFuel() {
    fuel = 100.0f;
    if (fuelImg) fuelImg->setFillAmount(1.0f);
}

void FuelManagement::OnWatchYes() {
    hidePanel(watchAdPanel);
    ShowRewardedAd();
}

void FuelManagement::OnWatchNo() {
    hidePanel(watchAdPanel);
    showPanel(deathPanel);
}

void FuelManagement::OnContinueClick() {
    hidePanel(revive);
    hidePanel(deathPanel);
    engine().time().setTimeScale(1.0f);
}

void FuelManagement::ShowRewardedAd() {
    // No ad is loaded in this build: the offer ends the run, and the rescue
    // stays unused, which no longer matters in this run.
    showPanel(deathPanel);
}

}  // namespace rl
