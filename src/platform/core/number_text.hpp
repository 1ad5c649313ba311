#pragma once
// Numbers as the player sees them: whole numbers in plain decimal, no grouping,
// a leading minus sign when negative. Floats are cut toward zero first.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace rl {

// Cuts toward zero; out-of-range values stop at the int32 limits, NaN gives 0.
inline int32_t truncateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

inline std::string numberText(int64_t n) { return std::to_string(n); }
inline std::string numberText(double v) { return std::to_string(truncateToInt(v)); }

// Appends the text of `n` (as numberText gives it) to `out`, which may keep
// its room from one read-out to the next.
inline std::string& appendNumber(std::string& out, int64_t n) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    return out.append(digits, static_cast<size_t>(end - digits));
}

// The number a read-out last showed, so that its text is made again only when
// the number changes (a distance read-out changes every few frames, not every
// frame).
class ShownNumber {
public:
    // True, remembering `n`, when `n` is not the number last shown.
    bool changedTo(int64_t n) {
        if (shown_ == n) return false;
        shown_ = n;
        return true;
    }

private:
    std::optional<int64_t> shown_;
};

}  // namespace rl
