#include "progress/repository.hpp"

#include "platform/engine.hpp"
#include "platform/prefs_store.hpp"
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
    PrefsStore& prefs = engine().prefs();
    // Signed 32-bit wrap-around is what the stored balance does with no clamp;
    // done in unsigned arithmetic so that it is defined behaviour.
    const auto sum = static_cast<int32_t>(static_cast<uint32_t>(prefs.GetInt("coins")) +
                                          static_cast<uint32_t>(coinValue));
    prefs.SetInt("coins", sum);
}

}  // namespace rl
