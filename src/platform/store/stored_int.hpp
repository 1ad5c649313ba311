#pragma once
// A number of the store for a reader that asks every frame (the HUD's coins,
// the best distance, the sound switch): read from the store again only after
// the store changed, or when asked of another store.

#include <cstdint>

#include "platform/store/prefs_store.hpp"
#include "platform/store/store_key.hpp"

namespace rl {

class StoredInt {
public:
    explicit StoredInt(IntKey key) : key_(key) {}

    // prefs.GetInt(key).
    int32_t read(const PrefsStore& prefs) {
        if (&prefs != from_ || prefs.changes() != seen_) {
            value_ = prefs.GetInt(key_);
            from_ = &prefs;
            seen_ = prefs.changes();
        }
        return value_;
    }

private:
    IntKey key_;
    const PrefsStore* from_ = nullptr;
    uint64_t seen_ = 0;
    int32_t value_ = 0;
};

}  // namespace rl
