#pragma once

#include "noise_source.h"
#include "waveform.h"

#include <cstdint>

namespace sound_synth {

// One waveform, advanced a sample at a time. Every shape starts at zero so a note never begins
// with a step. The square is a saturated sine and the saw is band-limited: both stay soft.
class Oscillator {
public:
    Oscillator(Waveform wave, double sampleRate, std::uint32_t seed = 1);

    // frequency in Hz; phaseModulation in cycles (FM is done as phase modulation).
    double next(double frequency, double phaseModulation = 0.0);

private:
    double shape(double phase, double step);

    Waveform wave_;
    double sampleRate_;
    double phase_ = 0.0; // cycles, [0, 1)
    NoiseSource noise_;
};

} // namespace sound_synth
