#pragma once
// The game's random numbers: uniform integers in a half-open range. Seeded from
// the system unless a seed is given, so a seeded run repeats exactly. The
// numbers drawn so far are counted, so that the generator can be set again to
// where it stood at any moment (a recording that starts mid-game).

#include <cstdint>
#include <random>

namespace rl {

class Random {
public:
    explicit Random(uint64_t seed) : gen_(seed), seed_(seed) {}
    // Where a generator of `seed` stands after `drawn` numbers.
    Random(uint64_t seed, uint64_t drawn) : gen_(seed), seed_(seed), drawn_(drawn) { gen_.discard(drawn); }
    // A uniform integer in [min, max); min when the range is empty.
    int range(int min, int max);
    uint64_t seed() const { return seed_; }
    // The generator's outputs used so far, not the calls to range.
    uint64_t drawn() const { return drawn_; }
    static uint64_t systemSeed();

private:
    std::mt19937_64 gen_;
    uint64_t seed_;
    uint64_t drawn_ = 0;
};

}  // namespace rl
