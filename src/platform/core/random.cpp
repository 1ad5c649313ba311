#include "platform/core/random.hpp"

namespace rl {

namespace {

// The generator as the distribution sees it, counting what it hands out.
struct Counted {
    using result_type = std::mt19937_64::result_type;
    std::mt19937_64& gen;
    uint64_t& drawn;
    static constexpr result_type min() { return std::mt19937_64::min(); }
    static constexpr result_type max() { return std::mt19937_64::max(); }
    result_type operator()() {
        ++drawn;
        return gen();
    }
};

}  // namespace

int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    Counted counted{gen_, drawn_};
    return d(counted);
}

uint64_t Random::systemSeed() {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

}  // namespace rl
