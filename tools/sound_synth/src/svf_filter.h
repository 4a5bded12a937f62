#pragma once

namespace sound_synth {

// State-variable filter in the trapezoidal form: stable for any cut-off up to Nyquist and for
// cut-offs that move every sample (pitch sweeps, vowel glides).
class SvfFilter {
public:
    enum class Mode { LowPass, BandPass };

    SvfFilter(Mode mode, double sampleRate);

    // hertz is clamped to a safe range; q of about 0.7 is flat, higher rings.
    void setCutoff(double hertz, double q);
    double process(double input);

private:
    void updateCoefficients();

    Mode mode_;
    double sampleRate_;
    double cutoff_ = -1.0;
    double q_ = -1.0;
    double k_ = 1.0;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

} // namespace sound_synth
