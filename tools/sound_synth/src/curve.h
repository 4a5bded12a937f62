#pragma once

#include <vector>

namespace sound_synth {

// A value over time given by breakpoints (seconds, value). It holds its first value before the
// first point and its last after the last. Exponential curves move evenly in ratio, the way pitch
// and cut-off frequencies are heard.
class Curve {
public:
    enum class Shape { Linear, Exponential };
    struct Point {
        double time; // seconds from the start of the layer or note
        double value;
    };

    Curve() = default;
    explicit Curve(double constant);
    // An exponential curve with a value <= 0 falls back to linear: a ratio of zero has no meaning.
    Curve(std::vector<Point> points, Shape shape);

    double at(double seconds) const;
    Curve scaled(double factor) const;
    bool isConstant() const { return points_.size() == 1; }
    const std::vector<Point>& points() const { return points_; }

private:
    double interpolate(const Point& a, const Point& b, double seconds) const;

    std::vector<Point> points_{{0.0, 0.0}};
    Shape shape_ = Shape::Linear;
};

} // namespace sound_synth
