#pragma once
// A spring between two anchors. With autoConfigureDistance the rest length is the anchors'
// distance when the joint is made. minDistance and maxDistance (0: none) add hard limits, which
// keep a soft body from folding through itself.

#include "platform/physics/joint2d.h"

#include <string>

namespace wm {

class SpringJoint2D : public Joint2D {
public:
    float distance() const { return distance_; } // world units
    void setDistance(float distance);
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void setAutoConfigureDistance(bool on);
    float frequency() const { return frequency_; } // hertz
    void setFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio);
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void setLimits(float minDistance, float maxDistance);

    // Rest length actually in use (after auto-configuration).
    float currentDistance() const;

    template <class Builder>
    static void describe(Builder& t);

protected:
    detail::JointHandle createJoint(detail::WorldHandle world, detail::BodyHandle a,
                                    detail::BodyHandle b, Vec2 localAnchorA,
                                    Vec2 localAnchorB) override;
    std::string badValue() const override;
    void retune() override;

private:
    float distance_ = 1;
    bool autoConfigureDistance_ = true;
    float frequency_ = 1;
    float dampingRatio_ = 0;
    float minDistance_ = 0;
    float maxDistance_ = 0;
};

} // namespace wm
