/*
 * Measures filters and reverb from the outside, by feeding in sines or an impulse and looking at
 * what comes out. The filter tests share one gain probe that takes any per-sample function, so the
 * same measurement serves the plain filter and the vowel filter. Filters keep state between
 * samples, which is why tests build fresh ones for their measurements.
 */
#include "formant_filter.h"
#include "reverb.h"
#include "svf_filter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using sound_synth::FormantFilter;
using sound_synth::Reverb;
using sound_synth::SvfFilter;

namespace {

constexpr double kRate = 44100.0;

// Steady-state gain of a filter for a sine, measured after the filter has settled.
template <typename Process>
double gainAt(double frequency, Process process) {
    double peak = 0.0;
    // Runs for half a second but takes the peak only from the second half, so the ringing when the
    // sine starts does not count. The input has a peak of 1, so the output peak is the gain
    // itself.
    for (int i = 0; i < 22050; ++i) {
        const double out = process(std::sin(2.0 * std::numbers::pi * frequency * i / kRate));
        if (i > 11025) peak = std::max(peak, std::fabs(out));
    }
    return peak;
}

// The gain limits are plain ratios, not decibels; 1.0 means the sine passes unchanged.
struct FilterCase {
    const char* what;
    SvfFilter::Mode mode;
    double cutoff;
    double q;
    double frequency;
    double minGain;
    double maxGain;
};

class FilterResponse : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterResponse, PassesAndStopsTheRightFrequencies) {
    const FilterCase& c = GetParam();
    SvfFilter filter(c.mode, kRate);
    filter.setCutoff(c.cutoff, c.q);
    // The filter is captured by reference so that its state carries on from one sample to the
    // next.
    const double gain = gainAt(c.frequency, [&](double in) { return filter.process(in); });
    EXPECT_GE(gain, c.minGain) << c.what;
    EXPECT_LE(gain, c.maxGain) << c.what;
}

// At the cut-off, -3 dB is a gain of about 0.707, which the range 0.66 to 0.75 surrounds. The last
// row asks for 90000 Hz although half the sample rate is 22050 Hz, and a 5000 Hz sine must still
// come through nearly unchanged.
INSTANTIATE_TEST_SUITE_P(
    Responses, FilterResponse,
    testing::Values(FilterCase{"low-pass keeps the lows", SvfFilter::Mode::LowPass, 1000, 0.707,
                               100, 0.95, 1.05},
                    FilterCase{"low-pass at cut-off is -3 dB", SvfFilter::Mode::LowPass, 1000,
                               0.707, 1000, 0.66, 0.75},
                    FilterCase{"low-pass takes the highs", SvfFilter::Mode::LowPass, 1000, 0.707,
                               8000, 0.0, 0.03},
                    FilterCase{"band-pass peaks at unity", SvfFilter::Mode::BandPass, 1000, 5, 1000,
                               0.95, 1.05},
                    FilterCase{"band-pass stops far below", SvfFilter::Mode::BandPass, 1000, 5, 100,
                               0.0, 0.05},
                    FilterCase{"a cut-off above Nyquist stays stable", SvfFilter::Mode::LowPass,
                               90000, 0.707, 5000, 0.9, 1.1}));

// Compares the two vowels at 2500 Hz, where the first must come out more than three times as
// strong.
TEST(FormantFilter, AnEeHasMoreHighFormantEnergyThanAnOo) {
    FormantFilter ee("i", 6.0, kRate);
    FormantFilter oo("u", 6.0, kRate);
    const double eeGain = gainAt(2500, [&](double in) { return ee.process(in, 0.5); });
    const double ooGain = gainAt(2500, [&](double in) { return oo.process(in, 0.5); });
    EXPECT_GT(eeGain, 3.0 * ooGain);
}

// The second argument of process is the position in the glide, held still during each measurement.
// At 0.0 the pair must match its first vowel alone, and at 1.0 its last.
TEST(FormantFilter, GlidesFromTheFirstVowelToTheLast) {
    FormantFilter glide("iu", 6.0, kRate);
    FormantFilter ee("i", 6.0, kRate);
    FormantFilter oo("u", 6.0, kRate);
    EXPECT_NEAR(gainAt(2500, [&](double in) { return glide.process(in, 0.0); }),
                gainAt(2500, [&](double in) { return ee.process(in, 0.0); }), 1e-6);
    // A new filter is needed here because the first one still holds the state left by its
    // measurement.
    FormantFilter glideEnd("iu", 6.0, kRate);
    EXPECT_NEAR(gainAt(2500, [&](double in) { return glideEnd.process(in, 1.0); }),
                gainAt(2500, [&](double in) { return oo.process(in, 1.0); }), 1e-6);
}

TEST(Reverb, LeavesADecayingTailAfterAnImpulse) {
    Reverb reverb({0.5, 0.5, 0.5, 0.3}, kRate);
    std::vector<double> out;
    // Feeds a single 1.0 followed by silence for one second, so everything after the first sample
    // is the reverb's own tail.
    for (int i = 0; i < static_cast<int>(kRate); ++i)
        out.push_back(reverb.process(i == 0 ? 1.0 : 0.0));
    // Sums squares over a range that includes its start and excludes its end.
    auto energy = [&](int from, int to) {
        double sum = 0.0;
        for (int i = from; i < to; ++i)
            sum += out[i] * out[i];
        return sum;
    };
    // The early window covers roughly 23 to 136 ms and the late one 0.68 to 0.79 s. Both are 5000
    // samples long, so their sums can be compared directly.
    const double early = energy(1000, 6000);
    const double late = energy(30000, 35000);
    EXPECT_GT(early, 1e-4);
    EXPECT_LT(late, early * 0.01); // -60 dB in 0.5 s means far less than -20 dB by 0.7 s
}

// The comparison is exact, not approximate: with no mix the input must come back without even a
// rounding difference.
TEST(Reverb, WithoutMixIsTransparent) {
    Reverb reverb({0.0, 1.0, 0.5, 0.3}, kRate);
    for (double in : {0.5, -0.25, 0.0, 1.0})
        EXPECT_EQ(reverb.process(in), in);
}

} // namespace
