#pragma once
// Fills every missing store key with its first-run value when created, so that
// every reader finds the defaults. Keys already present are never touched.

#include <cstdint>

#include "platform/core/component.hpp"

namespace rl {

class Repository : public ComponentOf<Repository> {
public:
    void onCreate() override;
    // Adds a signed amount to the stored coin balance, stopping at the int32
    // limits instead of wrapping.
    void OnAcquireCoin(int32_t coinValue);
};

}  // namespace rl
