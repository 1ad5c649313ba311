#pragma once
// An animation state controller driven by named triggers and bool parameters.
// Its animations change how its object is drawn (alpha, scale, offset) and run
// in game time, so a frozen game freezes them.

#include <map>
#include <string>
#include <string_view>

#include "platform/component.hpp"

namespace rl {

class AnimController : public ComponentOf<AnimController> {
public:
    void setTrigger(std::string_view name);
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // How often a trigger was fired (for tests and reports).
    int triggerCount(std::string_view name) const;

private:
    std::map<std::string, int, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace rl
