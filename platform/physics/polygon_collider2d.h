#pragma once
// A convex polygon of any vertex count (split into pieces Box2D can take). Concave outlines are
// refused: build them from several convex colliders.

#include "platform/physics/collider2d.h"

namespace wm {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; } // local units
    void setPoints(std::vector<Vec2> points);

    template <class Builder>
    static void describe(Builder& t);

protected:
    std::string localShapes(std::vector<LocalShape>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace wm
