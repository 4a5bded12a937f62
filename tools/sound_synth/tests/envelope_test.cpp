/*
 * Samples envelopes at audio rate to check that they stay between 0 and 1, begin and end at zero
 * and never jump. Separate tests pin down the level at chosen times, including a note released
 * before its attack is over.
 */
#include "envelope.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using sound_synth::AdsrSettings;
using sound_synth::Envelope;

namespace {

constexpr double kRate = 44100.0;

struct EnvelopeCase {
    const char* what;
    AdsrSettings settings;
    double hold;
};

class EnvelopeShapes : public testing::TestWithParam<EnvelopeCase> {};

// A click is a jump between neighbouring samples; the floors on attack and release bound it.
TEST_P(EnvelopeShapes, StartsAndEndsAtSilenceWithoutJumps) {
    const EnvelopeCase& c = GetParam();
    const Envelope envelope(c.settings, c.hold);
    EXPECT_EQ(envelope.at(0.0), 0.0) << c.what;
    EXPECT_EQ(envelope.at(envelope.length()), 0.0) << c.what;
    // Starting from silence makes a jump on the very first sample count too.
    double previous = 0.0;
    double largestStep = 0.0;
    // Runs 10 ms past the end so that a sudden drop at the end of the release is also measured.
    for (double t = 0.0; t <= envelope.length() + 0.01; t += 1.0 / kRate) {
        const double value = envelope.at(t);
        EXPECT_GE(value, 0.0);
        EXPECT_LE(value, 1.0 + 1e-9);
        largestStep = std::max(largestStep, std::fabs(value - previous));
        previous = value;
    }
    // At 0.02 per sample, a full rise from 0 to 1 takes more than 50 samples, or about 1.1 ms.
    EXPECT_LT(largestStep, 0.02) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, EnvelopeShapes,
    testing::Values(EnvelopeCase{"typical", {0.01, 0.1, 0.5, 0.1}, 0.3},
                    EnvelopeCase{
                        "zero attack and release get their floors", {0.0, 0.05, 1.0, 0.0}, 0.2},
                    EnvelopeCase{"note shorter than its attack", {0.2, 0.1, 0.5, 0.05}, 0.05},
                    EnvelopeCase{"percussive, no sustain", {0.002, 0.05, 0.0, 0.02}, 0.01},
                    EnvelopeCase{"zero-length note", {0.01, 0.1, 0.5, 0.1}, 0.0}));

TEST(Envelope, ReachesFullLevelAtTheEndOfTheAttackAndSettlesOnTheSustain) {
    const Envelope envelope({0.05, 0.1, 0.4, 0.2}, 1.0);
    EXPECT_NEAR(envelope.at(0.05), 1.0, 1e-6);
    EXPECT_NEAR(envelope.at(0.9), 0.4, 1e-3);
    // The release follows the hold: 1.0 + 0.2 seconds.
    EXPECT_NEAR(envelope.length(), 1.2, 1e-12);
}

TEST(Envelope, ReleasesFromTheLevelReachedWhenTheNoteEnds) {
    // The note ends at 0.05 s, half-way through a 0.1 s attack, so the release has to start from
    // about 0.707 and not from full level.
    const Envelope envelope({0.1, 0.1, 1.0, 0.1}, 0.05);
    const double reached = std::sin(3.14159265358979 / 4.0); // half-way up a quarter-sine attack
    EXPECT_NEAR(envelope.at(0.05), reached, 1e-6);
    EXPECT_LT(envelope.at(0.1), reached);
}

} // namespace
