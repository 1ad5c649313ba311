#pragma once
// The three upgrade levels (key::fuel, key::engine, key::wheel) run from 0 to 14. A
// stored level is outside input (a save edited by hand, or one from another
// build): every reader takes it through here, so a 99 cannot make the tank
// fill while driving, nor a huge or negative engine level freeze the vehicle
// or drive it backwards. The stored value itself is left as it is.

#include <algorithm>
#include <cstdint>

#include "platform/store/prefs_store.hpp"

namespace rl {

inline constexpr int32_t kTopUpgradeLevel = 14;

inline int32_t readUpgradeLevel(const PrefsStore& prefs, IntKey key) {
    return std::clamp(prefs.GetInt(key), int32_t{0}, kTopUpgradeLevel);
}

}  // namespace rl
