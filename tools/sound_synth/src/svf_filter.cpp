#include "svf_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound_synth {

SvfFilter::SvfFilter(Mode mode, double sampleRate)
    : mode_(mode), sampleRate_(sampleRate > 0.0 ? sampleRate : 44100.0) {
    setCutoff(1000.0, 0.707);
}

void SvfFilter::setCutoff(double hertz, double q) {
    const double cutoff = std::clamp(hertz, 10.0, 0.45 * sampleRate_);
    const double clampedQ = std::clamp(q, 0.3, 40.0);
    // Recomputing tan() every sample of a long sweep is wasted: below 0.2 % nobody hears it.
    if (std::fabs(cutoff - cutoff_) < cutoff * 0.002 && clampedQ == q_) {
        return;
    }
    cutoff_ = cutoff;
    q_ = clampedQ;
    updateCoefficients();
}

void SvfFilter::updateCoefficients() {
    const double g = std::tan(std::numbers::pi * cutoff_ / sampleRate_);
    k_ = 1.0 / q_;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

double SvfFilter::process(double input) {
    const double v3 = input - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    // The band output peaks at q; scaled by 1/q it peaks at unity, whatever the resonance.
    return mode_ == Mode::LowPass ? v2 : k_ * v1;
}

} // namespace sound_synth
