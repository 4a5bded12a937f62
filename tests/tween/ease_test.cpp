// Easing curves at known points. The reference values are worked out by hand from the curves'
// usual definitions (powers of 2 and angles with exact sines), not taken from this code.

#include "harness/log_capture.h"
#include "platform/tween/ease.h"

#include <gtest/gtest.h>
#include <string>

namespace wm::test {
namespace {

// Compares the easing function with a table of hand-worked values, then checks properties that
// hold over many curves: their ends, the clamping of progress, how the weight shapes a flash
// curve, and reading a curve by name. One row of the table is one call, with its progress, the
// expected result and two optional parameters. What those two mean depends on the curve: the
// amplitude is the overshoot of the Back curves but the number of flashes of the Flash curves, and
// the period serves those as a weight.
struct EaseCase {
    Ease ease;
    float t;
    double expected;
    float amplitude = kDefaultEaseAmplitude;
    float period = kDefaultEasePeriod;
};

// Builds the test's name from whole numbers, because gtest accepts no dots or minus signs there
// and wants each name to be unique. OutBack at 0.5 with amplitude 0 becomes "OutBack_at_500_a0".
// Parameters equal to their defaults are left out, and digits beyond the scaling are cut off, so
// two rows that differ by less than that would clash.
std::string caseName(const EaseCase& c) {
    std::string n = std::string(easeName(c.ease)) + "_at_" + std::to_string(int(c.t * 1000));
    if (c.amplitude != kDefaultEaseAmplitude) n += "_a" + std::to_string(int(c.amplitude * 100));
    if (c.period != kDefaultEasePeriod) n += "_p" + std::to_string(int(c.period * 100));
    return n;
}

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheReference) {
    const auto& c = GetParam();
    // Two rows worked through. InBack at 0.5 is 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975.
    // OutFlash at 1 with the default 1.70158 flashes is 0.70158 into the second flash, on its way
    // down, so 0.29842 is left to ease: 1 - 0.70158^2 = 0.5077855.
    EXPECT_NEAR(evaluateEase(c.ease, c.t, c.amplitude, c.period), c.expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Reference, EaseValues,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3}, EaseCase{Ease::InSine, 0.5f, 0.2928932}, // 1 - cos 45
        EaseCase{Ease::OutSine, 0.5f, 0.7071068},                                   // sin 45
        EaseCase{Ease::InOutSine, 0.25f, 0.1464466}, EaseCase{Ease::InQuad, 0.5f, 0.25},
        EaseCase{Ease::OutQuad, 0.5f, 0.75}, EaseCase{Ease::InOutQuad, 0.25f, 0.125},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875}, EaseCase{Ease::InCubic, 0.5f, 0.125},
        EaseCase{Ease::OutCubic, 0.5f, 0.875}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625},
        EaseCase{Ease::InQuart, 0.5f, 0.0625}, EaseCase{Ease::OutQuart, 0.5f, 0.9375},
        EaseCase{Ease::InQuint, 0.5f, 0.03125}, EaseCase{Ease::InExpo, 0, 0},
        EaseCase{Ease::InExpo, 0.5f, 0.03125}, // 2^-5
        EaseCase{Ease::InExpo, 1, 1}, EaseCase{Ease::OutExpo, 0.5f, 0.96875},
        EaseCase{Ease::OutExpo, 1, 1}, EaseCase{Ease::InOutExpo, 0.25f, 0.015625},
        EaseCase{Ease::InOutExpo, 0.75f, 0.984375},
        EaseCase{Ease::InCirc, 0.5f, 0.1339746}, // 1 - sqrt(3/4)
        EaseCase{Ease::OutCirc, 0.5f, 0.8660254}, EaseCase{Ease::InBack, 0.5f, -0.0876975},
        EaseCase{Ease::OutBack, 0.5f, 1.0876975}, EaseCase{Ease::InOutBack, 0.25f, -0.0996818},
        EaseCase{Ease::OutBack, 0.5f, 0.875, 0}, // no overshoot: 1 - (1/2)^3
        EaseCase{Ease::OutBounce, 0.2f, 0.3025}, EaseCase{Ease::OutBounce, 0.5f, 0.765625},
        EaseCase{Ease::OutBounce, 0.9f, 0.988125}, EaseCase{Ease::InBounce, 0.5f, 0.234375},
        // Elastic: 2^-5 times the sine of 150 degrees (a 1, p 0.3) or of 90 degrees (a 1, p 1).
        EaseCase{Ease::OutElastic, 0.5f, 1.015625, 1, 0.3f},
        EaseCase{Ease::InElastic, 0.5f, -0.015625, 1, 0.3f},
        EaseCase{Ease::OutElastic, 0.5f, 1.03125, 1, 1},
        EaseCase{Ease::OutElastic, 0.5f, 1.015625, 1, 0},       // period 0 means 0.3
        EaseCase{Ease::OutElastic, 0.5f, 1.015625, 0.5f, 0.3f}, // amplitude below 1 counts as 1
        EaseCase{Ease::OutElastic, 0.5f, 0.9783663},            // the default amplitude 1.70158
        EaseCase{Ease::OutElastic, 0, 0, 1, 1}, EaseCase{Ease::OutElastic, 1, 1, 1, 1},
        // Flash with two flashes: up and back down, linear or eased within each flash.
        EaseCase{Ease::Flash, 0.25f, 0.5, 2}, EaseCase{Ease::Flash, 0.5f, 1, 2},
        EaseCase{Ease::Flash, 0.75f, 0.5, 2}, EaseCase{Ease::Flash, 1, 0, 2},
        EaseCase{Ease::Flash, 1, 1, 3}, EaseCase{Ease::InFlash, 0.25f, 0.25, 2},
        EaseCase{Ease::InFlash, 0.75f, 0.25, 2}, EaseCase{Ease::OutFlash, 0.25f, 0.75, 2},
        EaseCase{Ease::OutFlash, 0.75f, 0.75, 2}, EaseCase{Ease::OutFlash, 0.5f, 0.75, 1},
        EaseCase{Ease::OutFlash, 1, 1, 1}, EaseCase{Ease::InOutFlash, 0.125f, 0.125, 2},
        // With the default amplitude 1.70158 an OutFlash turns back and ends near half way.
        EaseCase{Ease::OutFlash, 1, 0.5077855}),
    [](const auto& info) { return caseName(info.param); });

TEST(EaseEnds, EveryCurveButFlashRunsFromZeroToOne) {
    for (auto& [name, ease] : EnumNames<Ease>::values()) {
        // Matches all names that contain "Flash". These curves may end elsewhere: with two flashes
        // Flash is back at 0 when t is 1.
        if (name.find("Flash") != std::string::npos) continue;
        EXPECT_NEAR(evaluateEase(ease, 0), 0, 1e-6) << name;
        EXPECT_NEAR(evaluateEase(ease, 1), 1, 1e-6) << name;
        // The same ends with amplitude 1 and period 1, since parameters may bend a curve but must
        // not move where it starts and stops.
        EXPECT_NEAR(evaluateEase(ease, 0, 1, 1), 0, 1e-6) << name;
        EXPECT_NEAR(evaluateEase(ease, 1, 1, 1), 1, 1e-6) << name;
    }
}

TEST(EaseEnds, ProgressOutsideZeroToOneIsClamped) {
    // Without clamping the square would give 1 here, and 4 for the progress of 2 below.
    EXPECT_EQ(evaluateEase(Ease::InQuad, -1), 0);
    EXPECT_EQ(evaluateEase(Ease::InQuad, 2), 1);
    // NaN fails every comparison, so an ordinary clamp would let it through; it has to come out as
    // the start of the curve.
    EXPECT_EQ(evaluateEase(Ease::OutElastic, std::nanf("")), 0);
}

// Peaks of a six-flash curve sit at the ends of the odd flashes: t = 1/6, 3/6, 5/6.
float flashPeak(int k, float period) {
    // The 6 passed as amplitude is the number of flashes, which is why it matches the divisor. k
    // runs from 0 to 2; a larger one would be clamped to the end of the curve, which is no peak.
    return evaluateEase(Ease::Flash, (2 * k + 1) / 6.f, 6, period);
}

TEST(FlashWeight, ZeroKeepsEveryFlashFullPositiveShrinksThemNegativeGrowsThem) {
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(flashPeak(k, 0), 1, 1e-5) << k;
    EXPECT_GT(flashPeak(0, 1), flashPeak(1, 1));
    EXPECT_GT(flashPeak(1, 1), flashPeak(2, 1));
    EXPECT_LT(flashPeak(0, -1), flashPeak(1, -1));
    EXPECT_LT(flashPeak(1, -1), flashPeak(2, -1));
    // The weight may make flashes smaller but must not lift any above 1, whichever way it leans.
    // Adding 0.01f gathers rounding errors, so t may stop just short of 1; the bound holds for
    // either outcome.
    for (float t = 0; t <= 1; t += 0.01f) {
        EXPECT_LE(evaluateEase(Ease::Flash, t, 6, 1), 1) << t;
        EXPECT_LE(evaluateEase(Ease::Flash, t, 6, -1), 1) << t;
    }
}

TEST(EaseNames, SceneDataNamesACurve) {
    LoadContext ctx("test", nullptr);
    Ease e = Ease::Linear;
    EXPECT_TRUE(FieldCodec<Ease>::read(nlohmann::json("OutElastic"), e, ctx));
    EXPECT_EQ(e, Ease::OutElastic);
    EXPECT_STREQ(easeName(Ease::InOutFlash), "InOutFlash");
    // One letter is wrong. The read must report it in its result and in the context, and e still
    // holds the curve from the good read above.
    EXPECT_FALSE(FieldCodec<Ease>::read(nlohmann::json("OutElastik"), e, ctx));
    EXPECT_EQ(e, Ease::OutElastic) << "a bad name leaves the value alone";
    EXPECT_TRUE(ctx.failed());
}

} // namespace
} // namespace wm::test
