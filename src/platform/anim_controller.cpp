/*
 * Keeps a fire count per trigger and a value per bool, each created on its first set. The getters
 * never add a name: an unknown one reads as 0 or false.
 */
#include "platform/anim_controller.hpp"

namespace rl {

void AnimController::setTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    // A std::string is built only for a new name; the map's transparent comparator finds existing
    // ones by string_view.
    if (it == triggers_.end()) it = triggers_.emplace(std::string(name), 0).first;
    ++it->second;
}

void AnimController::setBool(std::string_view name, bool value) {
    auto it = bools_.find(name);
    if (it == bools_.end())
        bools_.emplace(std::string(name), value);
    else
        it->second = value;
}

bool AnimController::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int AnimController::triggerCount(std::string_view name) const {
    auto it = triggers_.find(name);
    return it == triggers_.end() ? 0 : it->second;
}

}  // namespace rl
