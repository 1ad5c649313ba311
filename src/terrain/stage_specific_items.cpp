#include "terrain/stage_specific_items.hpp"

#include "catalogue/stages.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"

namespace rl {

void StageSpecificItems::onBegin() {
    // The stage's entry says which flag keeps a prop; a stage that is none
    // of the table's keeps none.
    const StageDef* stage = findStage(engine().prefs().GetString(key::stage));
    bool keep = false;
    switch (stage != nullptr ? stage->props : StageProps::None) {
        case StageProps::Rock:
            keep = rock;
            break;
        case StageProps::Snow:
            keep = snow;
            break;
        case StageProps::Desert:
            keep = desert;
            break;
        case StageProps::Generic:
            keep = generic;
            break;
        case StageProps::None:
            keep = false;
            break;
    }
    object().setActive(keep);
}

}  // namespace rl
