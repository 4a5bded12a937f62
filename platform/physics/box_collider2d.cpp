/*
 * Gives the base collider a box as one four-cornered polygon centred on the offset; a new size
 * only marks the shape for rebuilding.
 */
#include "platform/physics/box_collider2d.h"

#include "platform/scene/component_registry.h"

#include <cmath>

namespace wm {

template <class Builder>
void BoxCollider2D::describe(Builder& t) {
    Collider2D::describe(t);
    t.field("size", &BoxCollider2D::size_);
}

WM_REGISTER_COMPONENT(BoxCollider2D, [](auto& t) { BoxCollider2D::describe(t); })

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    markDirty();
}

std::string BoxCollider2D::localShapes(std::vector<LocalShape>& out) const {
    if (!std::isfinite(size_.x) || !std::isfinite(size_.y) || !(size_.x > 0) || !(size_.y > 0))
        return fmt::format("size ({}, {}) is not positive", size_.x, size_.y);
    Vec2 h = size_ * 0.5f, o = offset();
    // Counter-clockwise from the lower left: size (2, 1) at offset (0, 0) gives (-1, -0.5), (1,
    // -0.5), (1, 0.5), (-1, 0.5).
    out.push_back(
        {false,
         {},
         0,
         {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}}});
    return {};
}

} // namespace wm
