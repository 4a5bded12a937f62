#pragma once
// World units to output pixels for one frame: the camera's view rectangle stretched over the
// output, origin bottom-left.

#include "platform/core/math.h"

namespace wm {

class ViewTransform {
public:
    ViewTransform() = default;
    ViewTransform(const Rect& worldView, int widthPixels, int heightPixels);

    const Rect& worldView() const { return view_; }
    Vec2 toPixels(Vec2 world) const {
        return {(world.x - view_.min.x) * scale_.x, (world.y - view_.min.y) * scale_.y};
    }
    // Pixels per world unit along x and y.
    Vec2 scale() const { return scale_; }

private:
    Rect view_{{0, 0}, {1, 1}};
    Vec2 scale_{1, 1};
};

} // namespace wm
