/*
 * Evaluates a breakpoint curve at a given time. The constructors leave at least one point, sorted
 * by time, and keep the exponential shape only if every value is above zero; at() and
 * interpolate() rely on this without checking again.
 */
#include "curve.h"

#include <algorithm>
#include <cmath>

namespace sound_synth {

Curve::Curve(double constant) : points_{{0.0, constant}} {}

Curve::Curve(std::vector<Point> points, Shape shape) : points_(std::move(points)), shape_(shape) {
    if (points_.empty()) {
        points_ = {{0.0, 0.0}};
    }
    // Stable, so two points at the same time keep their given order and form a step.
    std::stable_sort(points_.begin(), points_.end(),
                     [](const Point& a, const Point& b) { return a.time < b.time; });
    const bool allPositive =
        std::all_of(points_.begin(), points_.end(), [](const Point& p) { return p.value > 0.0; });
    if (shape_ == Shape::Exponential && !allPositive) {
        shape_ = Shape::Linear;
    }
}

double Curve::at(double seconds) const {
    if (seconds <= points_.front().time) {
        return points_.front().value;
    }
    if (seconds >= points_.back().time) {
        return points_.back().value;
    }
    // The two returns above guarantee a point on each side of seconds, so next - 1 is valid.
    const auto next = std::upper_bound(points_.begin(), points_.end(), seconds,
                                       [](double t, const Point& p) { return t < p.time; });
    return interpolate(*(next - 1), *next, seconds);
}

double Curve::interpolate(const Point& a, const Point& b, double seconds) const {
    const double span = b.time - a.time;
    const double u = span > 0.0 ? (seconds - a.time) / span : 1.0;
    if (shape_ == Shape::Exponential) {
        // Halfway from 200 to 800 this gives 400, where the linear shape gives 500.
        return a.value * std::pow(b.value / a.value, u);
    }
    return a.value + (b.value - a.value) * u;
}

Curve Curve::scaled(double factor) const {
    Curve result = *this;
    for (Point& p : result.points_) {
        p.value *= factor;
    }
    if (result.shape_ == Shape::Exponential && factor <= 0.0) {
        result.shape_ = Shape::Linear;
    }
    return result;
}

} // namespace sound_synth
