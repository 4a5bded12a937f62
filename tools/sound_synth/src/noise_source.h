#pragma once

#include <cstdint>

namespace sound_synth {

// White noise from a fixed seed, so a recipe renders the same bytes on every machine
// (the standard distributions differ between library implementations).
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed);

    double next();     // uniform in [-1, 1)
    double nextUnit(); // uniform in [0, 1)

private:
    std::uint32_t state_;
};

} // namespace sound_synth
