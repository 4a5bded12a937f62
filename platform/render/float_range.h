#pragma once
// A number drawn afresh for each particle, uniformly between min and max (both included).
// Scene data gives a single number or [min, max].

namespace wm {

struct FloatRange {
    float min = 0, max = 0;

    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    constexpr bool operator==(const FloatRange&) const = default;

    float pick() const;
};

} // namespace wm
