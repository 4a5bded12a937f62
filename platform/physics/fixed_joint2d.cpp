/*
 * Builds a Box2D weld joint from the component's settings and keeps its spring in step with them.
 * Frequency and damping ratio are turned into stiffness and damping, which depend on the bodies'
 * inertia, both at creation and in retune().
 */
#include "platform/physics/fixed_joint2d.h"

#include "platform/physics/detail/box2d_types.h"
#include "platform/scene/component_registry.h"

#include <box2d/box2d.h>
#include <cmath>

namespace wm {

template <class Builder>
void FixedJoint2D::describe(Builder& t) {
    Joint2D::describe(t);
    t.field("frequency", &FixedJoint2D::frequency_);
    t.field("dampingRatio", &FixedJoint2D::dampingRatio_);
}

WM_REGISTER_COMPONENT(FixedJoint2D, [](auto& t) { FixedJoint2D::describe(t); })

namespace {
// Negative, NaN and infinite values become 0, which for the frequency means a rigid weld.
float safe(float v) {
    return std::isfinite(v) && v >= 0 ? v : 0.0f;
}
} // namespace

std::string FixedJoint2D::badValue() const {
    for (const std::string& p : {Joint2D::badValue(), negative("frequency", frequency_),
                                 negative("dampingRatio", dampingRatio_)})
        if (!p.empty()) return p;
    return {};
}

detail::JointHandle FixedJoint2D::createJoint(detail::WorldHandle world, detail::BodyHandle a,
                                              detail::BodyHandle b, Vec2 la, Vec2 lb) {
    b2WeldJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA.Set(la.x, la.y);
    def.localAnchorB.Set(lb.x, lb.y);
    // The angle between the bodies now is the one held: a at 30 degrees and b at 90 keep a
    // difference of 60.
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = enableCollision();
    b2AngularStiffness(def.stiffness, def.damping, safe(frequency_), safe(dampingRatio_), a, b);
    return world->CreateJoint(&def);
}

// Changes the live joint instead of rebuilding it, so the reference angle survives. Without a
// joint the stored values wait for createJoint().
void FixedJoint2D::retune() {
    auto* j = static_cast<b2WeldJoint*>(box2dJoint());
    if (!j) return;
    float k = 0, d = 0;
    b2AngularStiffness(k, d, safe(frequency_), safe(dampingRatio_), j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(k);
    j->SetDamping(d);
}

void FixedJoint2D::setFrequency(float hertz) {
    frequency_ = safe(hertz);
    retune();
}

void FixedJoint2D::setDampingRatio(float ratio) {
    dampingRatio_ = safe(ratio);
    retune();
}

} // namespace wm
