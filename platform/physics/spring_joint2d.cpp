/*
 * Builds a Box2D distance joint from the stored settings and keeps it in tune while it lives.
 * createJoint cleans the stored values and fills the joint definition. The setters store a value
 * first, then push it into the live joint, or mark the joint dirty where only a new createJoint
 * can apply it.
 */
#include "platform/physics/spring_joint2d.h"

#include "platform/physics/detail/box2d_types.h"
#include "platform/scene/component_registry.h"

#include <box2d/box2d.h>
#include <cfloat>
#include <cmath>

namespace wm {

template <class Builder>
void SpringJoint2D::describe(Builder& t) {
    Joint2D::describe(t);
    t.field("distance", &SpringJoint2D::distance_);
    t.field("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance_);
    t.field("frequency", &SpringJoint2D::frequency_);
    t.field("dampingRatio", &SpringJoint2D::dampingRatio_);
    t.field("minDistance", &SpringJoint2D::minDistance_);
    t.field("maxDistance", &SpringJoint2D::maxDistance_);
}

WM_REGISTER_COMPONENT(SpringJoint2D, [](auto& t) { SpringJoint2D::describe(t); })

namespace {
constexpr float kShortest = 0.005f; // world units; Box2D's slop
// NaN, infinity and negatives give the fallback. Zero passes, so code that reads zero as "none"
// tests for > 0 itself.
float safe(float v, float fallback) {
    return std::isfinite(v) && v >= 0 ? v : fallback;
}
} // namespace

detail::JointHandle SpringJoint2D::createJoint(detail::WorldHandle world, detail::BodyHandle a,
                                               detail::BodyHandle b, Vec2 la, Vec2 lb) {
    // The measured length stays in distance_, so it remains the rest length if auto-configuration
    // is turned off later.
    if (autoConfigureDistance_) distance_ = (worldAnchor() - worldConnectedAnchor()).length();
    distance_ = std::max(kShortest, safe(distance_, 1));
    b2DistanceJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA.Set(la.x, la.y);
    def.localAnchorB.Set(lb.x, lb.y);
    def.collideConnected = enableCollision();
    def.length = distance_;
    float lo = safe(minDistance_, 0), hi = safe(maxDistance_, 0);
    // Limits give way to the rest length: with a distance of 2, a minimum of 3 becomes 2 and a
    // maximum of 1 becomes 2.
    def.minLength = lo > 0 ? std::min(lo, distance_) : 0.0f;
    def.maxLength = hi > 0 ? std::max(hi, distance_) : FLT_MAX;
    if (!(safe(frequency_, 0) > 0)) def.minLength = def.maxLength = distance_; // no spring: a rod
    b2LinearStiffness(def.stiffness, def.damping, safe(frequency_, 0), safe(dampingRatio_, 0), a,
                      b);
    return world->CreateJoint(&def);
}

std::string SpringJoint2D::badValue() const {
    // The first problem found is the one reported. distance is skipped under auto-configuration
    // because createJoint overwrites it.
    for (const std::string& p :
         {Joint2D::badValue(),
          autoConfigureDistance_ ? std::string() : negative("distance", distance_),
          negative("frequency", frequency_), negative("dampingRatio", dampingRatio_),
          negative("minDistance", minDistance_), negative("maxDistance", maxDistance_)})
        if (!p.empty()) return p;
    return {};
}

void SpringJoint2D::retune() {
    auto* j = static_cast<b2DistanceJoint*>(box2dJoint());
    if (!j) return;
    float k = 0, d = 0;
    // Stiffness depends on both masses: two 1 kg bodies act as 0.5 kg, so 1 Hz gives 0.5 * (2 *
    // pi)^2, about 19.7.
    b2LinearStiffness(k, d, safe(frequency_, 0), safe(dampingRatio_, 0), j->GetBodyA(),
                      j->GetBodyB());
    j->SetStiffness(k);
    j->SetDamping(d);
}

void SpringJoint2D::setDistance(float distance) {
    if (!std::isfinite(distance) || distance <= 0) return;
    distance_ = std::max(kShortest, distance);
    // Left on, the next createJoint would measure the anchors and overwrite this length.
    autoConfigureDistance_ = false;
    if (auto* j = static_cast<b2DistanceJoint*>(box2dJoint())) j->SetLength(distance_);
}

void SpringJoint2D::setAutoConfigureDistance(bool on) {
    autoConfigureDistance_ = on;
    if (on) markDirty();
}

void SpringJoint2D::setFrequency(float hertz) {
    if (!std::isfinite(hertz) || hertz < 0) return;
    bool wasRod = !(frequency_ > 0);
    frequency_ = hertz;
    // Going between rod and spring changes the length limits too, which retune() leaves alone: 0
    // to 2 Hz marks the joint dirty, 2 to 3 Hz only retunes.
    if (wasRod != !(hertz > 0))
        markDirty();
    else
        retune();
}

void SpringJoint2D::setDampingRatio(float ratio) {
    if (!std::isfinite(ratio) || ratio < 0) return;
    dampingRatio_ = ratio;
    retune();
}

void SpringJoint2D::setLimits(float lo, float hi) {
    minDistance_ = safe(lo, 0);
    maxDistance_ = safe(hi, 0);
    markDirty();
}

float SpringJoint2D::currentDistance() const {
    auto* j = static_cast<b2DistanceJoint*>(box2dJoint());
    return j ? j->GetLength() : distance_;
}

} // namespace wm
