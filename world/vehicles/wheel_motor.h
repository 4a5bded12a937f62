#pragma once
// The one motor setting every vehicle speed change builds: the requested speed with enough
// torque to hold it, applied to each of the vehicle's wheel joints.

#include "platform/objects/component.h"
#include "platform/physics/wheel_joint2d.h"

#include <vector>

namespace wm {

struct WheelMotor {
    static constexpr float kMaxMotorTorque = 100000;

    static void apply(const std::vector<Ref<WheelJoint2D>>& tires, float speed) {
        for (auto& tire : tires)
            if (auto* joint = tire.get(); joint && !joint->isDestroyed()) {
                joint->setUseMotor(true);
                joint->setMaxMotorTorque(kMaxMotorTorque);
                joint->setMotorSpeed(speed);
            }
    }
};

} // namespace wm
