#include "noise_source.h"

namespace sound_synth {

NoiseSource::NoiseSource(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}

double NoiseSource::nextUnit() {
    // xorshift32: tiny, fast and plenty for audio noise.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967296.0;
}

double NoiseSource::next() {
    return nextUnit() * 2.0 - 1.0;
}

} // namespace sound_synth
