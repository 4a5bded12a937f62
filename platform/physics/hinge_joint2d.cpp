/*
 * Builds a Box2D revolute joint and passes motor and limit changes on to it while it lives. The
 * component stores degrees and Box2D works in radians, so values are converted on the way in and
 * out. The setters store first and then update the live joint, since a rebuild would make the
 * current pose the new zero angle.
 */
#include "platform/physics/hinge_joint2d.h"

#include "platform/physics/detail/box2d_types.h"
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace wm {

template <class Builder>
void HingeJoint2D::describe(Builder& t) {
    Joint2D::describe(t);
    t.field("useMotor", &HingeJoint2D::useMotor_);
    t.field("motorSpeed", &HingeJoint2D::motorSpeed_);
    t.field("maxMotorTorque", &HingeJoint2D::maxMotorTorque_);
    t.field("useLimits", &HingeJoint2D::useLimits_);
    t.field("lowerAngle", &HingeJoint2D::lowerAngle_);
    t.field("upperAngle", &HingeJoint2D::upperAngle_);
}

WM_REGISTER_COMPONENT(HingeJoint2D, [](auto& t) { HingeJoint2D::describe(t); })

namespace {
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
float nonNegative(float v) {
    return std::isfinite(v) && v >= 0 ? v : 0.0f;
}
// The cast is unchecked: it relies on createJoint() below making a revolute joint. Null stays
// null.
b2RevoluteJoint* asRevolute(b2Joint* j) {
    return static_cast<b2RevoluteJoint*>(j);
}
} // namespace

std::string HingeJoint2D::badValue() const {
    if (auto p = Joint2D::badValue(); !p.empty()) return p;
    return negative("maxMotorTorque", maxMotorTorque_);
}

detail::JointHandle HingeJoint2D::createJoint(detail::WorldHandle world, detail::BodyHandle a,
                                              detail::BodyHandle b, Vec2 la, Vec2 lb) {
    b2RevoluteJointDef def;
    // Box2D measures body B against body A: this body goes second so that its angle, speed and
    // motor count counter-clockwise. Angles count from the pose the two bodies have now.
    def.bodyA = b;
    def.bodyB = a;
    // The anchors swap along with the bodies, or each body would be pinned at the other's point.
    def.localAnchorA.Set(lb.x, lb.y);
    def.localAnchorB.Set(la.x, la.y);
    // With this body at 50 degrees and the other at 20 the reference is 30, so the joint angle
    // starts at 0.
    def.referenceAngle = a->GetAngle() - b->GetAngle();
    def.enableMotor = useMotor_;
    def.motorSpeed = finiteOr(motorSpeed_, 0) * kDegToRad;
    def.maxMotorTorque = nonNegative(maxMotorTorque_);
    // Loaded limits have not passed through setLimits(), so they are put in order here: 30 and -10
    // become -10 to 30.
    float lo = finiteOr(lowerAngle_, 0), hi = finiteOr(upperAngle_, 0);
    def.enableLimit = useLimits_;
    def.lowerAngle = std::min(lo, hi) * kDegToRad;
    def.upperAngle = std::max(lo, hi) * kDegToRad;
    def.collideConnected = enableCollision();
    return world->CreateJoint(&def);
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor_ = on;
    if (auto* j = asRevolute(box2dJoint())) j->EnableMotor(on);
}

void HingeJoint2D::setMotorSpeed(float speed) {
    // A speed that is not finite is ignored and the old one stays, while setMaxMotorTorque()
    // replaces a bad value with 0.
    if (!std::isfinite(speed)) return;
    motorSpeed_ = speed;
    if (auto* j = asRevolute(box2dJoint())) j->SetMotorSpeed(speed * kDegToRad);
}

void HingeJoint2D::setMaxMotorTorque(float torque) {
    maxMotorTorque_ = nonNegative(torque);
    if (auto* j = asRevolute(box2dJoint())) j->SetMaxMotorTorque(maxMotorTorque_);
}

void HingeJoint2D::setLimits(float lower, float upper) {
    // One bad limit rejects both, so the stored pair stays ordered.
    if (!std::isfinite(lower) || !std::isfinite(upper)) return;
    lowerAngle_ = std::min(lower, upper);
    upperAngle_ = std::max(lower, upper);
    if (auto* j = asRevolute(box2dJoint()))
        j->SetLimits(lowerAngle_ * kDegToRad, upperAngle_ * kDegToRad);
}

void HingeJoint2D::setUseLimits(bool on) {
    useLimits_ = on;
    if (auto* j = asRevolute(box2dJoint())) j->EnableLimit(on);
}

// Reads 0 while no joint is built, which looks the same as a hinge at rest in its built pose.
float HingeJoint2D::jointAngle() const {
    auto* j = asRevolute(box2dJoint());
    return j ? j->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = asRevolute(box2dJoint());
    return j ? j->GetJointSpeed() * kRadToDeg : 0.0f;
}

} // namespace wm
