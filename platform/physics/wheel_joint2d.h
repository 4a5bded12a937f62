#pragma once
// A wheel on a sprung axle: sits on the chassis, `connectedBody` is the wheel. The suspension
// runs along `suspensionAngle` (degrees in the chassis' frame, 90 is straight up); the motor
// turns the wheel relative to the chassis, positive speeds counter-clockwise in the world, also
// on a chassis mirrored by a negative scale (its axle and anchors mirror, the motor does not).

#include "platform/physics/joint2d.h"

#include <string>

namespace wm {

class WheelJoint2D : public Joint2D {
public:
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; } // degrees per second
    void setMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; } // newton-metres
    void setMaxMotorTorque(float torque);
    float suspensionFrequency() const { return suspensionFrequency_; }
    void setSuspensionFrequency(float hertz);
    float suspensionDampingRatio() const { return suspensionDampingRatio_; }
    void setSuspensionDampingRatio(float ratio);
    float suspensionAngle() const { return suspensionAngle_; }

    // Angular speed of the wheel relative to the chassis, degrees per second.
    float jointSpeed() const;

    template <class Builder>
    static void describe(Builder& t);

protected:
    detail::JointHandle createJoint(detail::WorldHandle world, detail::BodyHandle a,
                                    detail::BodyHandle b, Vec2 localAnchorA,
                                    Vec2 localAnchorB) override;
    std::string badValue() const override;
    void retune() override;

private:
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
    float suspensionFrequency_ = 2;
    float suspensionDampingRatio_ = 0.7f;
    float suspensionAngle_ = 90;
};

} // namespace wm
