#pragma once
// Holds two bodies (or a body and the world) in their relative pose at creation. With a
// frequency above 0 it gives like a stiff spring.

#include "platform/physics/joint2d.h"

#include <string>

namespace wm {

class FixedJoint2D : public Joint2D {
public:
    float frequency() const { return frequency_; } // hertz; 0 is rigid
    void setFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);

    template <class Builder>
    static void describe(Builder& t);

protected:
    detail::JointHandle createJoint(detail::WorldHandle world, detail::BodyHandle a,
                                    detail::BodyHandle b, Vec2 localAnchorA,
                                    Vec2 localAnchorB) override;
    std::string badValue() const override;
    void retune() override;

private:
    float frequency_ = 0;
    float dampingRatio_ = 0;
};

} // namespace wm
