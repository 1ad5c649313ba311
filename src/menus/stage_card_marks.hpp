#pragma once
// The marks on the stage cards that tell an owned stage from a locked one and
// the chosen one from the others: a tick on each card whose stage is owned
// (no lock showing) and a ring round the chosen card (its play control
// showing). It follows the stage list every frame and changes nothing of it.

#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace rl {

class StageSelection;

class StageCardMarks : public ComponentOf<StageCardMarks> {
public:
    Ref<StageSelection> stages;
    // One of each per card, in list order.
    std::vector<Ref<SceneObject>> owned;
    std::vector<Ref<SceneObject>> chosen;

    void onBegin() override { show(); }
    void onFrame() override { show(); }

private:
    void show();
};

}  // namespace rl
