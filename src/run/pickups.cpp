// The credit and the collider of each pickup.

#include "effects/coin_flight.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "run/coin.hpp"
#include "run/diamond.hpp"
#include "run/fuel_cannister.hpp"
#include "run/fuel_management.hpp"
#include "run/run_summary.hpp"
#include "vehicle/my_car_controller.hpp"
#include "vehicle/player_state.hpp"

namespace rl {

namespace {

// Finds a component on the "MAIN" object, or gives null when the object or the component is
// absent; a credit step then skips just that receiver.
template <class T>
T* onMain(Scene& scene) {
    SceneObject* main = scene.find("MAIN");
    return main ? main->get<T>() : nullptr;
}

}  // namespace

// A coin with a value of 5 passes 5 to both PlayerState and RunSummary, each on its own.
void Coin::credit() {
    if (PlayerState* p = onMain<PlayerState>(scene())) p->OnAcquireCoin(value);
    if (RunSummary* r = onMain<RunSummary>(scene())) r->pickedUpCoins(value);
    // Decoration: the coin is seen flying to the counter, already counted.
    if (CoinFlight* f = onMain<CoinFlight>(scene())) f->launch(object());
}
Collider* Coin::ownCollider() { return object().get<CircleCollider>(); }

void Diamond::credit() {
    if (PlayerState* p = onMain<PlayerState>(scene())) p->OnAcquireDiamond();
    if (RunSummary* r = onMain<RunSummary>(scene())) r->pickedUpDiamond();
}
Collider* Diamond::ownCollider() { return object().get<CircleCollider>(); }

void FuelCannister::credit() {
    // A full tank also makes a pending waitAndCheck return without stopping the run.
    if (FuelManagement* f = onMain<FuelManagement>(scene())) f->AcquiredFuel();
    // The refill leaves HasFuel untouched, and FuelManagement::onFrame clears it on an empty tank
    // without setting it again, so the drive is given back here.
    if (SceneObject* vehicle = scene().findWithTag("Player"))
        if (MyCarController* car = vehicle->get<MyCarController>()) car->HasFuel = true;
}
Collider* FuelCannister::ownCollider() { return object().get<BoxCollider>(); }

}  // namespace rl
