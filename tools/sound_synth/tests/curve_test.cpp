/*
 * Checks how a curve turns a time into a value: between points, exactly on them, outside them and
 * after scaling. Each table row pairs a curve with a time and the expected result, and one
 * parameterized test evaluates them all.
 */
#include "curve.h"

#include <cmath>
#include <gtest/gtest.h>

using sound_synth::Curve;

namespace {

struct CurveCase {
    const char* what;
    Curve curve;
    double time;
    double expected;
};

class CurveValues : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveValues, GivesTheValueBetweenItsPoints) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.at(c.time), c.expected, 1e-9) << c.what;
}

const Curve kLinear({{0.0, 100.0}, {1.0, 300.0}}, Curve::Shape::Linear);
// Half-way the value is the square root of 100 x 400, which is 200; a linear curve would give 250.
const Curve kExponential({{0.0, 100.0}, {1.0, 400.0}}, Curve::Shape::Exponential);
// The segments differ in length, so time 1.0 is half-way through the second one, from 3 down to 1,
// and gives 2.
const Curve kThreePoints({{0.0, 1.0}, {0.5, 3.0}, {1.5, 1.0}}, Curve::Shape::Linear);

INSTANTIATE_TEST_SUITE_P(
    Curves, CurveValues,
    testing::Values(
        CurveCase{"constant", Curve(7.0), 3.0, 7.0},
        CurveCase{"linear midpoint", kLinear, 0.5, 200.0},
        CurveCase{"holds before the first point", kLinear, -1.0, 100.0},
        CurveCase{"holds after the last point", kLinear, 9.0, 300.0},
        CurveCase{"exponential midpoint is the geometric mean", kExponential, 0.5, 200.0},
        CurveCase{"second segment", kThreePoints, 1.0, 2.0},
        CurveCase{"exactly on a point", kThreePoints, 0.5, 3.0},
        CurveCase{"exponential with a zero falls back to linear",
                  Curve({{0.0, 0.0}, {1.0, 10.0}}, Curve::Shape::Exponential), 0.5, 5.0},
        CurveCase{"scaled by a note's frequency", kExponential.scaled(2.0), 0.5, 400.0}));

TEST(Curve, SortsPointsGivenOutOfOrder) {
    // Once sorted, the curve rises from 0 to 10, so a quarter of the way gives 2.5.
    const Curve curve({{1.0, 10.0}, {0.0, 0.0}}, Curve::Shape::Linear);
    EXPECT_NEAR(curve.at(0.25), 2.5, 1e-9);
}

} // namespace
