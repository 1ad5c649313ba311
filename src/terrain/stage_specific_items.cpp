#include "terrain/stage_specific_items.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/store_keys.hpp"

namespace rl {

void StageSpecificItems::onBegin() {
    const std::string stage = engine().prefs().GetString(key::stage);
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
