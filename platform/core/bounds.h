#pragma once
// An axis-aligned box by its centre and half-extents (world units): an area that spawners fill.

#include "platform/core/math.h"

namespace wm {

struct Bounds {
    Vec3 center;
    Vec3 extents; // half the size on each axis, never negative

    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    constexpr bool contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace wm
