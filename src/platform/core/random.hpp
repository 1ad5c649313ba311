#pragma once
// The game's random numbers: uniform integers in a half-open range. Seeded from
// the system unless a seed is given, so a seeded run repeats exactly.

#include <cstdint>
#include <random>

namespace rl {

class Random {
public:
    explicit Random(uint64_t seed) : gen_(seed) {}
    // A uniform integer in [min, max); min when the range is empty.
    int range(int min, int max);
    static uint64_t systemSeed();

private:
    std::mt19937_64 gen_;
};

}  // namespace rl
