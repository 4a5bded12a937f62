/*
 * Produces one sample per call: next maps the current phase through the chosen waveform, then
 * moves the phase on by frequency / sampleRate cycles. Phase modulation shifts just the sample
 * being read and is not added to the stored phase, so it can't make the pitch drift.
 */
#include "oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound_synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kSquareDrive = 3.0; // how hard the sine is pushed towards a square

double wrap(double phase) {
    return phase - std::floor(phase);
}

// Smooths the saw's jump over one sample (polynomial band-limited step).
double polyBlep(double t, double dt) {
    // Just after the jump the correction goes from -1 at t = 0 to 0 at t = dt; just before it,
    // from 0 up to 1.
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

} // namespace

Oscillator::Oscillator(Waveform wave, double sampleRate, std::uint32_t seed)
    : wave_(wave), sampleRate_(sampleRate > 0.0 ? sampleRate : 44100.0), noise_(seed) {}

double Oscillator::next(double frequency, double phaseModulation) {
    const double step = std::fabs(frequency) / sampleRate_;
    // Capping the step at half a cycle keeps the two correction zones in polyBlep from
    // overlapping.
    const double value = shape(wrap(phase_ + phaseModulation), std::min(step, 0.5));
    phase_ = wrap(phase_ + step);
    return value;
}

double Oscillator::shape(double phase, double step) {
    switch (wave_) {
    case Waveform::Sine:
        return std::sin(kTwoPi * phase);
    case Waveform::Triangle:
        // The quarter-cycle shift makes phase 0 give 1 - 4 * 0.25 = 0; the peaks are 1 at 0.25 and
        // -1 at 0.75.
        return 1.0 - 4.0 * std::fabs(wrap(phase + 0.25) - 0.5);
    case Waveform::SoftSquare:
        // Dividing by tanh(kSquareDrive) brings the peaks back to exactly 1.
        return std::tanh(kSquareDrive * std::sin(kTwoPi * phase)) / std::tanh(kSquareDrive);
    case Waveform::Saw: {
        // Half a cycle of shift puts the jump at phase 0.5, so phase 0 gives 2 * 0.5 - 1 = 0.
        const double t = wrap(phase + 0.5);
        return 2.0 * t - 1.0 - polyBlep(t, step);
    }
    case Waveform::Noise:
        return noise_.next();
    }
    return 0.0;
}

} // namespace sound_synth
