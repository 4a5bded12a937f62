#pragma once
// The one source of random choices, so `--seed` makes a run repeatable.
// Integer ranges exclude the upper bound, float ranges include both ends.

#include <cstdint>
#include <random>

namespace wm {

class Random {
public:
    // Reseeds the shared generator; without a call it is seeded from the clock at first use.
    static void seed(std::uint64_t seed);

    static int range(int minInclusive, int maxExclusive);
    static float range(float minInclusive, float maxInclusive);
    static float value(); // 0..1 inclusive
    static bool chance(float probability);

    static std::mt19937_64& engine();
};

} // namespace wm
