#pragma once
// A number of the store for a reader that asks every frame (the HUD's coins,
// the best distance, the sound switch). Once the store holds the key, it is
// read where the store keeps it, with no look-up; before, it is looked up
// again only after the store changed, or when asked of another store.

#include <cstdint>

#include "platform/store/prefs_store.hpp"
#include "platform/store/store_key.hpp"

namespace rl {

class StoredInt {
public:
    explicit StoredInt(IntKey key) : key_(key) {}

    // prefs.GetInt(key).
    int32_t read(const PrefsStore& prefs) {
        if (&prefs == from_ && place_ != nullptr) {
            if (const int32_t* v = std::get_if<int32_t>(place_)) return *v;
            return prefs.GetInt(key_);  // a text where a number belongs: said once, reads as absent
        }
        if (&prefs != from_ || prefs.changes() != seen_) {
            value_ = prefs.GetInt(key_);
            from_ = &prefs;
            seen_ = prefs.changes();
            place_ = prefs.placeOf(key_);
        }
        return value_;
    }

private:
    IntKey key_;
    const PrefsStore* from_ = nullptr;
    const PrefsStore::Value* place_ = nullptr;  // the store's own, once it holds the key
    uint64_t seen_ = 0;
    int32_t value_ = 0;
};

}  // namespace rl
