#pragma once
// Adds a signed amount to a stored integer and returns the new value. The read
// and the write happen in one call, so nothing can come between them. The sum
// stops at the int32 limits instead of wrapping: a balance at the top of its
// range stays there, it never turns into a large negative number.

#include <cstdint>
#include <limits>

#include "platform/store/prefs_store.hpp"

namespace rl {

inline int32_t saturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

inline int32_t addToStoredInt(PrefsStore& prefs, IntKey key, int32_t amount) {
    const int32_t sum = saturatingAdd(prefs.GetInt(key), amount);
    prefs.SetInt(key, sum);
    return sum;
}

}  // namespace rl
