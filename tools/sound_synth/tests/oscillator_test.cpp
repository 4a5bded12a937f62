/*
 * Runs oscillators sample by sample and judges them by what can be measured: pitch, range, average
 * level and repeatability. Tonal waves share one parameterized test, while noise and phase
 * modulation have their own because neither fits a simple count of cycles.
 */
#include "oscillator.h"

#include <cmath>
#include <gtest/gtest.h>

using sound_synth::Oscillator;
using sound_synth::Waveform;

namespace {

constexpr double kRate = 44100.0;

struct ToneCase {
    const char* what;
    Waveform wave;
};

class TonalWaves : public testing::TestWithParam<ToneCase> {};

TEST_P(TonalWaves, PlaysTheAskedFrequencyWithinFullScaleStartingAtZero) {
    Oscillator oscillator(GetParam().wave, kRate);
    // At 44100 samples per second one cycle takes exactly 100 samples, and the loop runs for one
    // second.
    const double frequency = 441.0;
    int upwardCrossings = 0;
    double previous = oscillator.next(frequency);
    EXPECT_NEAR(previous, 0.0, 0.1) << GetParam().what;
    double sum = previous;
    for (int i = 1; i < static_cast<int>(kRate); ++i) {
        const double value = oscillator.next(frequency);
        EXPECT_LE(std::fabs(value), 1.05) << GetParam().what;
        // Counts one crossing per cycle. The start at zero has no negative sample before it and is
        // not counted, so the total may be one short of 441.
        if (previous < 0.0 && value >= 0.0) ++upwardCrossings;
        sum += value;
        previous = value;
    }
    EXPECT_NEAR(upwardCrossings, 441, 1) << GetParam().what;
    // An average away from zero would mean a constant offset in the wave.
    EXPECT_NEAR(sum / kRate, 0.0, 0.01) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Waves, TonalWaves,
                         testing::Values(ToneCase{"sine", Waveform::Sine},
                                         ToneCase{"triangle", Waveform::Triangle},
                                         ToneCase{"soft square", Waveform::SoftSquare},
                                         ToneCase{"saw", Waveform::Saw}));

TEST(Oscillator, NoiseIsBoundedCentredAndRepeatsForTheSameSeed) {
    Oscillator a(Waveform::Noise, kRate, 5);
    Oscillator b(Waveform::Noise, kRate, 5);
    Oscillator other(Waveform::Noise, kRate, 6);
    double sum = 0.0;
    int differences = 0;
    // All three generators advance once per round, so equal seeds are compared at the same
    // position.
    for (int i = 0; i < 10000; ++i) {
        const double value = a.next(0.0);
        EXPECT_EQ(value, b.next(0.0));
        if (value != other.next(0.0)) ++differences;
        EXPECT_LE(std::fabs(value), 1.0);
        sum += value;
    }
    EXPECT_NEAR(sum / 10000.0, 0.0, 0.03);
    // Leaves room for a few values that happen to match.
    EXPECT_GT(differences, 9900);
}

TEST(Oscillator, PhaseModulationOfHalfACycleInvertsTheSine) {
    Oscillator plain(Waveform::Sine, kRate);
    Oscillator shifted(Waveform::Sine, kRate);
    for (int i = 0; i < 100; ++i) {
        // The second argument is measured in cycles, and half a cycle turns sin(x) into -sin(x).
        // Both oscillators must advance equally for this to hold over all 100 samples.
        EXPECT_NEAR(plain.next(300.0), -shifted.next(300.0, 0.5), 1e-9);
    }
}

} // namespace
