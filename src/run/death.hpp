#pragma once
// Sits on each vehicle's crash sensor, the circle that must never touch the
// ground, and holds the panels a crash shows: the end-of-run panel, the
// watch-ad offer and the panel shown after a revive. The crash rule itself
// lands with the run's fuel and ad rescue, which it depends on.

#include "platform/component.hpp"

namespace rl {

class Death : public ComponentOf<Death> {
public:
    SceneObject* deathPanel = nullptr;
    SceneObject* watchAd = nullptr;
    SceneObject* revive = nullptr;

    void remapReferences(const RefMap& m) override {
        m(deathPanel);
        m(watchAd);
        m(revive);
    }
};

}  // namespace rl
