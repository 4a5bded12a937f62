/*
 * Turns the stored points into one local shape for the collider base class, moving each point by
 * the collider's offset.
 */
#include "platform/physics/polygon_collider2d.h"

#include "platform/scene/component_registry.h"

namespace wm {

template <class Builder>
void PolygonCollider2D::describe(Builder& t) {
    Collider2D::describe(t);
    t.field("points", &PolygonCollider2D::points_);
}

WM_REGISTER_COMPONENT(PolygonCollider2D, [](auto& t) { PolygonCollider2D::describe(t); })

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    // Shapes already built still use the old points, so the collider is marked for rebuilding.
    points_ = std::move(points);
    markDirty();
}

std::string PolygonCollider2D::localShapes(std::vector<LocalShape>& out) const {
    // Checked in the body's coordinates, where scale and rotation have been applied.
    LocalShape s;
    for (auto& p : points_)
        s.points.push_back(p + offset());
    out.push_back(std::move(s));
    return {};
}

} // namespace wm
