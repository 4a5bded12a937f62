/*
 * Draws integers, floats and yes/no choices from one shared generator, so a single seed fixes the
 * whole sequence. The sequence also depends on the order and number of draws, so an added call
 * shifts the results after it.
 */
#include "platform/core/random.h"

#include <chrono>

namespace wm {
namespace {

std::mt19937_64& generator() {
    static std::mt19937_64 g(
        std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}

} // namespace

void Random::seed(std::uint64_t s) {
    generator().seed(s);
}

std::mt19937_64& Random::engine() {
    return generator();
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty or reversed range gives its lower bound without advancing the generator; the
    // distribution needs ordered bounds. For 0 and 3 the draw covers 0 to 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator());
}

float Random::range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // uniform_real_distribution excludes the top; nudge it so both ends can come up.
    float top = std::nextafter(maxInclusive, maxInclusive + 1.0f);
    return std::uniform_real_distribution<float>(minInclusive, top)(generator());
}

float Random::value() {
    return range(0.0f, 1.0f);
}

bool Random::chance(float probability) {
    return value() < probability;
}

} // namespace wm
