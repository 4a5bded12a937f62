/*
 * Gives the base collider one circle centred on the offset; a new radius only marks the shape for
 * rebuilding.
 */
#include "platform/physics/circle_collider2d.h"

#include "platform/scene/component_registry.h"

#include <cmath>

namespace wm {

template <class Builder>
void CircleCollider2D::describe(Builder& t) {
    Collider2D::describe(t);
    t.field("radius", &CircleCollider2D::radius_);
}

WM_REGISTER_COMPONENT(CircleCollider2D, [](auto& t) { CircleCollider2D::describe(t); })

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    markDirty();
}

std::string CircleCollider2D::localShapes(std::vector<LocalShape>& out) const {
    if (!std::isfinite(radius_) || !(radius_ > 0))
        return fmt::format("radius {} is not positive", radius_);
    // The radius stays in local units here, as the base class applies the transform's scale later.
    out.push_back({true, offset(), radius_, {}});
    return {};
}

} // namespace wm
