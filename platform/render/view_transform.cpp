/*
 * Derives pixels per world unit: a 16 by 9 view on 1600x900 pixels gives 100 on both axes.
 */
#include "platform/render/view_transform.h"

namespace wm {

ViewTransform::ViewTransform(const Rect& worldView, int widthPixels, int heightPixels)
    : view_(worldView) {
    Vec2 s = worldView.size();
    // A view with almost no extent scales to 0 instead of dividing by it.
    scale_ = {s.x > 1e-6f ? float(widthPixels) / s.x : 0.0f,
              s.y > 1e-6f ? float(heightPixels) / s.y : 0.0f};
}

} // namespace wm
