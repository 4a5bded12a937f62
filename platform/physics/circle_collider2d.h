#pragma once

#include "platform/physics/collider2d.h"

namespace wm {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; } // local units, scaled by the larger scale axis
    void setRadius(float radius);

    template <class Builder>
    static void describe(Builder& t);

protected:
    std::string localShapes(std::vector<LocalShape>& out) const override;

private:
    float radius_ = 0.5f;
};

} // namespace wm
