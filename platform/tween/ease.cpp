/*
 * Turns a progress value into an eased one. evaluateEase() clamps the input to 0..1, evaluate()
 * picks the curve, and a small function per curve family does the arithmetic in double before the
 * result is narrowed to float. The Out curves are built as 1 - in(1 - t), and the InOut ones join
 * two half-size curves at t = 0.5. The functions hold no state, and many rely on the clamped
 * input, so new callers should go through evaluateEase().
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace wm {
namespace {

constexpr double kPiD = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPiD;

double inPow(double t, int n) {
    return std::pow(t, n);
}
double outPow(double t, int n) {
    return 1 - std::pow(1 - t, n);
}
double inOutPow(double t, int n) {
    return t < 0.5 ? 0.5 * std::pow(2 * t, n) : 1 - 0.5 * std::pow(2 - 2 * t, n);
}

// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
// outExpo() pins its end at 1 for the same reason.
double inExpo(double t) {
    return t <= 0 ? 0 : std::pow(2, 10 * (t - 1));
}
double outExpo(double t) {
    return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
}
double inOutExpo(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5 ? 0.5 * std::pow(2, 10 * (2 * t - 1))
                   : 0.5 * (2 - std::pow(2, -10 * (2 * t - 1)));
}

// Needs t within -1..1, or the square root has a negative argument and yields NaN.
double inCirc(double t) {
    return 1 - std::sqrt(1 - t * t);
}
double outCirc(double t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}
double inOutCirc(double t) {
    return t < 0.5 ? 0.5 * inCirc(2 * t) : 0.5 + 0.5 * outCirc(2 * t - 1);
}

// Pulls back below 0 before rising: with s = 1.70158 the lowest value is about -0.1, near t =
// 0.42.
double inBack(double t, double s) {
    return t * t * ((s + 1) * t - s);
}
double outBack(double t, double s) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
double inOutBack(double t, double s) {
    // Halving the curve would halve the overshoot too. The larger s makes up for it: 1.70158
    // becomes about 2.595, which dips to -0.2 at full size and so to -0.1 here.
    s *= 1.525;
    return t < 0.5 ? 0.5 * inBack(2 * t, s) : 0.5 + 0.5 * outBack(2 * t - 1, s);
}

// Phase shift of the elastic wave; amplitudes below 1 count as 1.
double elasticShift(double& amplitude, double period) {
    // Writes the raised amplitude back through the reference, so the caller's wave uses it as
    // well. period / 4 is what the formula below gives for amplitude 1, as asin(1) is a quarter
    // turn.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    // This shift makes amplitude * sin(-shift * 2 pi / period) equal -1, which lets the waves meet
    // their end values: outElastic() at t near 0 gives about -1 + 1 = 0.
    return period / kTwoPi * std::asin(1 / amplitude);
}
double inElastic(double t, double a, double p) {
    // The decaying wave never quite reaches zero, so both ends are returned exactly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.3;
    double s = elasticShift(a, p);
    t -= 1;
    return -(a * std::pow(2, 10 * t) * std::sin((t - s) * kTwoPi / p));
}
double outElastic(double t, double a, double p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.3;
    double s = elasticShift(a, p);
    return a * std::pow(2, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}
double inOutElastic(double t, double a, double p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p == 0) p = 0.45;
    double s = elasticShift(a, p);
    // Moves the middle of the tween to t = 0, where the wave is -1 and both branches below give
    // 0.5.
    t = 2 * t - 1;
    double wave = a * std::sin((t - s) * kTwoPi / p);
    return t < 0 ? -0.5 * std::pow(2, 10 * t) * wave : 0.5 * std::pow(2, -10 * t) * wave + 1;
}

double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5 / d, n * t * t + 0.75;
    if (t < 2.5 / d) return t -= 2.25 / d, n * t * t + 0.9375;
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double inBounce(double t) {
    return 1 - outBounce(1 - t);
}
double inOutBounce(double t) {
    return t < 0.5 ? 0.5 * inBounce(2 * t) : 0.5 + 0.5 * outBounce(2 * t - 1);
}

// Flash: the value runs to 1 and back `count` times (one run per step); `shape` eases a run.
enum class FlashShape { Linear, In, Out, InOut };

double flashShape(FlashShape shape, double x) {
    switch (shape) {
    case FlashShape::Linear:
        return x;
    case FlashShape::In:
        return x * x;
    case FlashShape::Out:
        return -x * (x - 2);
    case FlashShape::InOut:
        return inOutPow(x, 2);
    }
    return x;
}

// The decay weight: with period > 0 later steps reach less far, with period < 0 further.
double weightFlash(double count, double period, int step, double dir, double res) {
    // Gives the rising and falling step of one flash the same number when the count is even, so
    // its peak does not jump. With count 4 and period 1, steps 1 and 2 both count as 2 and are
    // scaled by (4 - 2) / 4 = 0.5.
    if (dir > 0 && int(count) % 2 == 0)
        ++step;
    else if (dir < 0 && int(count) % 2 != 0)
        ++step;
    double weighted = 0, decimals = 0;
    if (period > 0) {
        double whole = std::trunc(count);
        decimals = count - whole;
        if (std::fmod(whole, 2) > 0) decimals = 1 - decimals;
        decimals = decimals * step / count;
        weighted = res * (count - step) / count;
    } else if (period < 0) {
        period = -period;
        weighted = res * step / count;
    }
    // Blends between the plain and the weighted value by the size of period; at 0 the result stays
    // as it came in.
    res += (weighted - res) * period + decimals;
    return std::min(res, 1.0);
}

double flash(FlashShape shape, double t, double count, double period) {
    if (count <= 0) count = 1;
    period = std::clamp(period, -1.0, 1.0);
    // At t = 0 the ceiling is 0, so the first step is forced to 1.
    int step = std::max(1, int(std::ceil(t * count)));
    double stepLength = 1 / count;
    double time = t - stepLength * (step - 1);
    double dir = step % 2 != 0 ? 1 : -1;
    // Makes the time in a falling step negative; multiplied by dir = -1 it then runs from 1 down
    // to 0. For count 4 and t = 0.3: step 2, time 0.05 - 0.2 = -0.2, and -0.2 * -1 / 0.25 = 0.8.
    if (dir < 0) time -= stepLength;
    double res = flashShape(shape, time * dir / stepLength);
    return weightFlash(count, period, step, dir, res);
}

// a is read by the Back, Elastic and Flash curves, p by Elastic and Flash alone. A value outside
// the enumerators falls through to the linear result.
double evaluate(Ease e, double t, double a, double p) {
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPiD / 2);
    case Ease::OutSine:
        return std::sin(t * kPiD / 2);
    case Ease::InOutSine:
        return -0.5 * (std::cos(kPiD * t) - 1);
    case Ease::InQuad:
        return inPow(t, 2);
    case Ease::OutQuad:
        return outPow(t, 2);
    case Ease::InOutQuad:
        return inOutPow(t, 2);
    case Ease::InCubic:
        return inPow(t, 3);
    case Ease::OutCubic:
        return outPow(t, 3);
    case Ease::InOutCubic:
        return inOutPow(t, 3);
    case Ease::InQuart:
        return inPow(t, 4);
    case Ease::OutQuart:
        return outPow(t, 4);
    case Ease::InOutQuart:
        return inOutPow(t, 4);
    case Ease::InQuint:
        return inPow(t, 5);
    case Ease::OutQuint:
        return outPow(t, 5);
    case Ease::InOutQuint:
        return inOutPow(t, 5);
    case Ease::InExpo:
        return inExpo(t);
    case Ease::OutExpo:
        return outExpo(t);
    case Ease::InOutExpo:
        return inOutExpo(t);
    case Ease::InCirc:
        return inCirc(t);
    case Ease::OutCirc:
        return outCirc(t);
    case Ease::InOutCirc:
        return inOutCirc(t);
    case Ease::InBack:
        return inBack(t, a);
    case Ease::OutBack:
        return outBack(t, a);
    case Ease::InOutBack:
        return inOutBack(t, a);
    case Ease::InElastic:
        return inElastic(t, a, p);
    case Ease::OutElastic:
        return outElastic(t, a, p);
    case Ease::InOutElastic:
        return inOutElastic(t, a, p);
    case Ease::InBounce:
        return inBounce(t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return inOutBounce(t);
    case Ease::Flash:
        return flash(FlashShape::Linear, t, a, p);
    case Ease::InFlash:
        return flash(FlashShape::In, t, a, p);
    case Ease::OutFlash:
        return flash(FlashShape::Out, t, a, p);
    case Ease::InOutFlash:
        return flash(FlashShape::InOut, t, a, p);
    }
    return t;
}

} // namespace

float evaluateEase(Ease ease, float t, float amplitude, float period) {
    // Must come before the clamp, whose comparisons let a NaN through. Infinity also becomes 0
    // here, not 1.
    if (!std::isfinite(t)) t = 0;
    return float(evaluate(ease, std::clamp(double(t), 0.0, 1.0), amplitude, period));
}

// Searches the name table in order; the returned pointer refers to the table's own string and is
// not the caller's to free.
const char* easeName(Ease ease) {
    for (auto& [name, e] : EnumNames<Ease>::values())
        if (e == ease) return name.c_str();
    return "?";
}

} // namespace wm
