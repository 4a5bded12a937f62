#pragma once
// Where a UI element lies on its canvas: its own box of `size` reference units, placed at
// `origin` and scaled by `scale` (the product of its own and its ancestors' scales). Canvas
// units have their origin at the bottom-left of the screen, y up, like input pixels.

#include "platform/core/math.h"

#include <algorithm>

namespace wm {

struct UiFrame {
    Vec2 origin;      // canvas units: where the element's local (0, 0) lands
    Vec2 scale{1, 1}; // canvas units per local unit
    Vec2 size;        // local units (reference pixels before scaling)

    constexpr Vec2 toCanvas(Vec2 local) const {
        return {origin.x + local.x * scale.x, origin.y + local.y * scale.y};
    }
    // The element's box on the canvas, min <= max even when a scale is negative.
    Rect rect() const {
        Vec2 a = toCanvas({0, 0}), b = toCanvas(size);
        return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
    }
};

// The part of `r` inside `clip`; empty (max < min) when they do not meet.
inline Rect intersectRects(const Rect& r, const Rect& clip) {
    return {{std::max(r.min.x, clip.min.x), std::max(r.min.y, clip.min.y)},
            {std::min(r.max.x, clip.max.x), std::min(r.max.y, clip.max.y)}};
}
inline bool rectIsEmpty(const Rect& r) {
    return r.max.x <= r.min.x || r.max.y <= r.min.y;
}
inline Rect scaleRect(const Rect& r, float s) {
    return {r.min * s, r.max * s};
}

} // namespace wm
