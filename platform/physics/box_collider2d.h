/*
 * A collider shaped as a box in local space, one unit wide and high until its size is set.
 */
#pragma once

#include "platform/physics/collider2d.h"

namespace wm {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; } // local units
    void setSize(Vec2 size);

    template <class Builder>
    static void describe(Builder& t);

protected:
    std::string localShapes(std::vector<LocalShape>& out) const override;

private:
    Vec2 size_{1, 1};
};

} // namespace wm
