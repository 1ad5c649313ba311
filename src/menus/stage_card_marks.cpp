#include "menus/stage_card_marks.hpp"

#include "menus/stage_selection.hpp"
#include "platform/core/scene_object.hpp"

namespace rl {

void StageCardMarks::show() {
    if (!stages) return;
    for (size_t j = 0; j < owned.size() && j < chosen.size(); ++j) {
        // The first stage has no lock; each later one's lock is at j - 1.
        const bool locked = j > 0 && j - 1 < stages->locks.size() && stages->locks[j - 1]->activeSelf();
        const bool picked = j < stages->playAreas.size() && stages->playAreas[j]->activeSelf();
        if (owned[j]) owned[j]->setActive(!locked);
        if (chosen[j]) chosen[j]->setActive(picked);
    }
}

}  // namespace rl
