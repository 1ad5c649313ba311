#pragma once
// A hash of where a run stands, for tests that compare two runs frame for
// frame (the golden run, replays, a window against headless): the vehicle's
// pose and motion, the run's fuel, rescue, crash, distance and ground, game
// time and the balances. FNV-1a over the exact bytes, so that two runs hash
// alike only when they are the same to the last bit.

#include <cstddef>
#include <cstdint>

#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/body_2d.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"
#include "run/distance_calculator.hpp"
#include "run/fuel_management.hpp"
#include "terrain/ground_manager.hpp"

namespace rl::test {

struct StateHash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void f(float v) { bytes(&v, sizeof v); }
    void i(int64_t v) { bytes(&v, sizeof v); }

    // Adds the state of the engine's scene now. Outside a run (a menu) only
    // the time and the balances.
    void add(Engine& engine) {
        Scene& s = *engine.scene();
        SceneObject* vehicle = s.findWithTag("Player");
        SceneObject* main = s.find("MAIN");
        if (vehicle && main && vehicle->get<Body2D>() && main->get<FuelManagement>()) {
            // the vehicle's pose and motion
            const Vec3 p = vehicle->position();
            const Vec2 v = vehicle->get<Body2D>()->getLinearVelocity();
            f(p.x);
            f(p.y);
            f(vehicle->rotation());
            f(v.x);
            f(v.y);
            f(vehicle->get<Body2D>()->getAngularVelocity());
            // the run's state
            const FuelManagement* fuel = main->get<FuelManagement>();
            f(fuel->fuel);
            i(fuel->showedRewardedAd);
            i(fuel->death);
            f(main->get<distanceCalculator>()->DistanceCovered);
            i(main->get<GroundManager>()->InstantiateAtX);
        }
        f(engine.time().timeScale());
        i(engine.time().gameMicros());
        const PrefsStore& prefs = engine.prefs();
        i(prefs.GetInt(key::coins));
        i(prefs.GetInt(key::diamonds));
        i(prefs.GetInt(key::level));
        i(prefs.GetInt(key::highscore));
    }
};

}  // namespace rl::test
