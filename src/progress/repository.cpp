/*
 * Fills gaps in the preferences store from the kStoreKeys table and applies changes to the coin
 * balance.
 */
#include "progress/repository.hpp"

#include "platform/core/engine.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/balance.hpp"
#include "progress/store_keys.hpp"

namespace rl {

void Repository::onCreate() {
    PrefsStore& prefs = engine().prefs();
    for (const StoreKey& k : kStoreKeys) {
        if (k.isString) {
            // Presence decides, not the value: coins stored as 0 stay 0 and do not return to
            // 50000.
            if (!prefs.HasKey(k.stringKey())) prefs.SetString(k.stringKey(), k.stringDefault);
        } else if (!prefs.HasKey(k.intKey())) {
            prefs.SetInt(k.intKey(), k.intDefault);
        }
    }
}

void Repository::OnAcquireCoin(int32_t coinValue) { addToStoredInt(engine().prefs(), key::coins, coinValue); }

}  // namespace rl
