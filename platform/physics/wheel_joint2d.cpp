/*
 * Builds a Box2D wheel joint, a sprung axle with an optional motor, and passes later changes on to
 * it. Each setter stores its value before looking for a live joint, so a change made while there
 * is none is picked up by the next createJoint. Speeds and angles are kept in degrees and
 * converted to radians only where they meet Box2D.
 */
#include "platform/physics/wheel_joint2d.h"

#include "platform/physics/detail/box2d_types.h"
#include "platform/scene/component_registry.h"

#include <box2d/box2d.h>
#include <cmath>

namespace wm {

template <class Builder>
void WheelJoint2D::describe(Builder& t) {
    Joint2D::describe(t);
    t.field("useMotor", &WheelJoint2D::useMotor_);
    t.field("motorSpeed", &WheelJoint2D::motorSpeed_);
    t.field("maxMotorTorque", &WheelJoint2D::maxMotorTorque_);
    t.field("suspensionFrequency", &WheelJoint2D::suspensionFrequency_);
    t.field("suspensionDampingRatio", &WheelJoint2D::suspensionDampingRatio_);
    t.field("suspensionAngle", &WheelJoint2D::suspensionAngle_);
}

WM_REGISTER_COMPONENT(WheelJoint2D, [](auto& t) { WheelJoint2D::describe(t); })

namespace {
// Zero counts as valid and does not trigger the fallback: a suspension frequency of 0 stays 0 and
// gives no stiffness, while -1 or NaN becomes the caller's default.
float safe(float v, float fallback = 0) {
    return std::isfinite(v) && v >= 0 ? v : fallback;
}
// The cast is unchecked; it holds because createJoint makes nothing but wheel joints. Null stays
// null, so callers test the result.
b2WheelJoint* asWheel(b2Joint* j) {
    return static_cast<b2WheelJoint*>(j);
}
} // namespace

// motorSpeed and suspensionAngle are not checked for sign, as negative values are meaningful
// there: a negative speed turns the wheel clockwise.
std::string WheelJoint2D::badValue() const {
    for (const std::string& p : {Joint2D::badValue(), negative("maxMotorTorque", maxMotorTorque_),
                                 negative("suspensionFrequency", suspensionFrequency_),
                                 negative("suspensionDampingRatio", suspensionDampingRatio_)})
        if (!p.empty()) return p;
    return {};
}

detail::JointHandle WheelJoint2D::createJoint(detail::WorldHandle world, detail::BodyHandle a,
                                              detail::BodyHandle b, Vec2 la, Vec2 lb) {
    b2WheelJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA.Set(la.x, la.y);
    def.localAnchorB.Set(lb.x, lb.y);
    float degrees = std::isfinite(suspensionAngle_) ? suspensionAngle_ : 90.0f;
    // The axle is part of the chassis: it mirrors with it. The motor keeps its world sense, so
    // a speed means the same way round on a vehicle turned by its scale.
    if (mirrored()) degrees = 180.0f - degrees;
    float angle = degrees * kDegToRad;
    def.localAxisA.Set(std::cos(angle), std::sin(angle));
    def.enableMotor = useMotor_;
    def.motorSpeed = (std::isfinite(motorSpeed_) ? motorSpeed_ : 0.0f) * kDegToRad;
    def.maxMotorTorque = safe(maxMotorTorque_);
    def.collideConnected = enableCollision();
    b2LinearStiffness(def.stiffness, def.damping, safe(suspensionFrequency_, 2),
                      safe(suspensionDampingRatio_, 0.7f), a, b);
    return world->CreateJoint(&def);
}

// Stiffness and damping are computed from frequency, ratio and the masses of both bodies, so a
// change to either setting recomputes the pair. The fallbacks must match those in createJoint, or
// a retuned joint would differ from a rebuilt one.
void WheelJoint2D::retune() {
    auto* j = asWheel(box2dJoint());
    if (!j) return;
    float k = 0, d = 0;
    b2LinearStiffness(k, d, safe(suspensionFrequency_, 2), safe(suspensionDampingRatio_, 0.7f),
                      j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(k);
    j->SetDamping(d);
}

void WheelJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    if (auto* j = asWheel(box2dJoint())) j->EnableMotor(on);
}

void WheelJoint2D::setMotorSpeed(float speed) {
    // A speed that is not finite leaves the old one running, whereas a bad torque below becomes 0.
    if (!std::isfinite(speed)) return;
    motorSpeed_ = speed;
    if (auto* j = asWheel(box2dJoint())) j->SetMotorSpeed(speed * kDegToRad);
}

void WheelJoint2D::setMaxMotorTorque(float torque) {
    maxMotorTorque_ = safe(torque);
    if (auto* j = asWheel(box2dJoint())) j->SetMaxMotorTorque(maxMotorTorque_);
}

void WheelJoint2D::setSuspensionFrequency(float hertz) {
    suspensionFrequency_ = safe(hertz, 2);
    retune();
}

void WheelJoint2D::setSuspensionDampingRatio(float ratio) {
    suspensionDampingRatio_ = safe(ratio, 0.7f);
    retune();
}

float WheelJoint2D::jointSpeed() const {
    auto* j = asWheel(box2dJoint());
    return j ? j->GetJointAngularSpeed() * kRadToDeg : 0.0f;
}

} // namespace wm
