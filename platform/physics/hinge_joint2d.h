#pragma once
// A pivot: the body turns about the anchor, pinned to `connectedBody` (or to the world). An
// optional motor drives the turn towards `motorSpeed` with at most `maxMotorTorque`; optional
// limits keep the angle relative to the connected body between `lowerAngle` and `upperAngle`
// (degrees, counter-clockwise, 0 as built).

#include "platform/physics/joint2d.h"

#include <string>

namespace wm {

class HingeJoint2D : public Joint2D {
public:
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; } // degrees per second
    void setMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; } // newton-metres
    void setMaxMotorTorque(float torque);

    bool useLimits() const { return useLimits_; }
    // Lower above upper swaps them.
    void setLimits(float lowerDegrees, float upperDegrees);
    void setUseLimits(bool on);
    float lowerAngle() const { return lowerAngle_; }
    float upperAngle() const { return upperAngle_; }

    float jointAngle() const; // degrees
    float jointSpeed() const; // degrees per second

    template <class Builder>
    static void describe(Builder& t);

protected:
    detail::JointHandle createJoint(detail::WorldHandle world, detail::BodyHandle a,
                                    detail::BodyHandle b, Vec2 localAnchorA,
                                    Vec2 localAnchorB) override;
    std::string badValue() const override;

private:
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 0;
};

} // namespace wm
