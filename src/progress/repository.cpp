#include "progress/repository.hpp"

#include "platform/core/engine.hpp"
#include "platform/store/prefs_store.hpp"
#include "progress/balance.hpp"
#include "progress/store_keys.hpp"

namespace rl {

void Repository::onCreate() {
    PrefsStore& prefs = engine().prefs();
    for (const StoreKey& k : kStoreKeys) {
        if (prefs.HasKey(k.key)) continue;
        if (k.isString)
            prefs.SetString(k.key, k.stringDefault);
        else
            prefs.SetInt(k.key, k.intDefault);
    }
}

void Repository::OnAcquireCoin(int32_t coinValue) {
    addToStoredInt(engine().prefs(), "coins", coinValue);
}

}  // namespace rl
