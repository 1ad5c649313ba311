#pragma once
// Adds a signed amount to a stored integer and returns the new value. The read
// and the write happen in one call, so nothing can come between them. There is
// no clamp: past the int32 limits the balance wraps as a 32-bit integer does.

#include <cstdint>
#include <string_view>

#include "platform/prefs_store.hpp"

namespace rl {

inline int32_t addToStoredInt(PrefsStore& prefs, std::string_view key, int32_t amount) {
    const auto sum =
        static_cast<int32_t>(static_cast<uint32_t>(prefs.GetInt(key)) + static_cast<uint32_t>(amount));
    prefs.SetInt(key, sum);
    return sum;
}

}  // namespace rl
