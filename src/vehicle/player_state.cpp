#include "vehicle/player_state.hpp"

#include <cassert>
#include <string>

#include "catalogue/vehicles.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/balance.hpp"
#include "progress/store_keys.hpp"
#include "vehicle/my_car_controller.hpp"

namespace rl {

MyCarController* PlayerState::controller() const { return playerController; }

void PlayerState::activateVehicle(int index) {
    // Always in the table's order, whichever is made live.
    for (size_t i = 0; i < vehicles.size(); ++i)
        if (vehicles[i]) vehicles[i]->setActive(static_cast<int>(i) == index);
}

void PlayerState::onCreate() {
    PrefsStore& prefs = engine().prefs();
    Coins = prefs.GetInt(key::coins);
    Diamonds = prefs.GetInt(key::diamonds);
    const std::string vehicle = prefs.GetString(key::vehicle);
    engine().log().line(vehicle);
    if (const int i = vehicleIndex(vehicle); i >= 0) {
        activateVehicle(i);
        return;
    }
    // A stored id that names no vehicle would leave the run with nothing to
    // drive: this run takes the first of the table (the jeep), and the stored
    // value stays as it is.
    engine().log().line("unknown vehicle '" + vehicle + "' stored; driving the " + std::string(kVehicles[0].id) +
                        " this run");
    activateVehicle(0);
}

void PlayerState::onBegin() {
    player = scene().findWithTag("Player");
    assert(player && "the scene has a live vehicle tagged Player");
    playerController = player ? player->get<MyCarController>() : nullptr;
    if (playerController) playerController->HasFuel = true;
}

void PlayerState::OnAcceleratorHoldDown() {
    if (playerController) playerController->GoForward = true;
}

void PlayerState::OnAcceleratorLetGo() {
    if (playerController) playerController->GoForward = false;
}

void PlayerState::OnBrakeHoldDown() {
    if (playerController) playerController->BrakePressed = true;
}

void PlayerState::OnBrakeLetGo() {
    if (playerController) playerController->BrakePressed = false;
}

void PlayerState::OnAcquireCoin(int32_t coinValue) {
    // The stored balance is the base, so bookings made elsewhere are kept.
    Coins = addToStoredInt(engine().prefs(), key::coins, coinValue);
}

void PlayerState::OnAcquireDiamond() { Diamonds = addToStoredInt(engine().prefs(), key::diamonds, 1); }

}  // namespace rl
