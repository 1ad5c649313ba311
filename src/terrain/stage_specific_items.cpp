#include "terrain/stage_specific_items.hpp"

#include "platform/engine.hpp"
#include "platform/prefs_store.hpp"
#include "platform/scene_object.hpp"

namespace rl {

void StageSpecificItems::onBegin() {
    const std::string stage = engine().prefs().GetString("stage");
    bool keep = false;
    if (stage == "terrain")
        keep = rock;
    else if (stage == "snow")
        keep = snow;
    else if (stage == "desert")
        keep = desert;
    else if (stage == "hills" || stage == "road")
        keep = generic;
    object().setActive(keep);
}

}  // namespace rl
