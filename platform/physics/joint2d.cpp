/*
 * Turns a joint component's settings into a Box2D joint and keeps the two in step. tryBuild is the
 * one place where a joint is made: it checks the data, works out both anchors and calls the
 * subclass's createJoint. Its result says whether the matter is settled (true, even when refused)
 * or worth another try (false). Changes to the anchors, the connected body or the scales drop the
 * joint and build a new one, while break limits are read live by checkBreak.
 */
#include "platform/physics/joint2d.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/detail/box2d_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>
#include <cmath>

namespace wm {

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// A world point in the coordinates of a body as it is now.
Vec2 localIn(const b2Body* body, Vec2 world) {
    // Box2D bodies carry no scale, so the transform's scale ends up baked into the result.
    b2Vec2 p = body->GetLocalPoint({world.x, world.y});
    return {p.x, p.y};
}

} // namespace

Rigidbody2D* Joint2D::attachedRigidbody() const {
    return gameObject().getComponent<Rigidbody2D>();
}

void Joint2D::OnEnable() {
    wasConnected_ = bool(connectedBody_);
    if (auto* w = PhysicsWorld::current()) {
        registered_ = true;
        w->add(*this);
    }
}

void Joint2D::OnDisable() {
    // Cleared before the removal, so that jointGone and markDirty no longer queue a build.
    registered_ = false;
    if (auto* w = PhysicsWorld::current()) w->remove(*this);
}

std::string Joint2D::negative(const char* what, float v) {
    // NaN fails this comparison too and is refused along with negatives; zero passes.
    if (v >= 0) return {};
    return fmt::format("{} {} is negative", what, v);
}

std::string Joint2D::badValue() const {
    if (auto p = negative("breakForce", breakForce_); !p.empty()) return p;
    return negative("breakTorque", breakTorque_);
}

void Joint2D::warnOnce(const std::string& problem) {
    if (warned_) return;
    warned_ = true;
    Log::warning("{}: {} {}; it is left inert", gameObject().dataOrigin(), typeName(), problem);
}

bool Joint2D::tryBuild() {
    auto* w = PhysicsWorld::current();
    if (broken_ || joint_ || !registered_ || !w) return true;
    Rigidbody2D* a = attachedRigidbody();
    if (!a) {
        warnOnce("needs a Rigidbody2D on its object");
        return false; // one may be added later
    }
    if (auto problem = badValue(); !problem.empty()) {
        warnOnce(problem);
        return true;
    }
    Rigidbody2D* b = connectedBody_.get();
    // Tells a lost body from a joint meant for the world: without wasConnected_, a null body would
    // silently pin the joint to the ground.
    if (wasConnected_ && (!b || b->isDestroyed())) {
        warnOnce("has lost its connected body");
        return true;
    }
    if (b == a) {
        warnOnce("is connected to its own body");
        return true;
    }
    // Not an error, so no warning: the bodies may simply be built later.
    if (!a->isBuilt() || (b && !b->isBuilt())) return false;
    // Must precede worldConnectedAnchor below, which reads the anchor set here.
    if (autoConfigureConnectedAnchor_) configureConnectedAnchor();
    b2Body* bodyB = b ? b->box2dBody() : w->ground();
    Vec2 la = localIn(a->box2dBody(), worldAnchor());
    Vec2 lb = localIn(bodyB, worldConnectedAnchor());
    if (!finite(la) || !finite(lb)) {
        warnOnce("has an anchor that is not finite");
        return true;
    }
    builtScaleA_ = attachedScale();
    builtScaleB_ = connectedScale();
    joint_ = createJoint(w->box2d(), a->box2dBody(), bodyB, la, lb);
    if (!joint_) return true;
    // Lets code that is handed only the b2Joint find its component again.
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    warned_ = false;
    return true;
}

Vec2 Joint2D::attachedScale() const {
    // The attached body sits on this object, so its transform is this one.
    return transform().lossyScale();
}

Vec2 Joint2D::connectedScale() const {
    const Rigidbody2D* b = connectedBody_.get();
    return b ? b->transform().lossyScale() : Vec2{1, 1};
}

bool Joint2D::mirrored() const {
    Vec2 s = attachedScale();
    // One negative axis mirrors, as in (-1, 1); two, as in (-1, -1), amount to a half turn and do
    // not.
    return (s.x < 0) != (s.y < 0);
}

void Joint2D::followScale() {
    // The built joint keeps the anchors it was given: an anchor at (1, 0) under scale 2 stays 2
    // units out when the scale becomes 3, until a rebuild moves it to 3.
    if (!joint_ || (attachedScale() == builtScaleA_ && connectedScale() == builtScaleB_)) return;
    destroyJoint();
    if (!tryBuild())
        if (auto* w = PhysicsWorld::current()) w->queueBuild(*this);
}

void Joint2D::destroyJoint() {
    if (!joint_) return;
    b2Joint* j = joint_;
    joint_ = nullptr;
    if (auto* w = PhysicsWorld::current()) w->box2d()->DestroyJoint(j);
}

void Joint2D::jointGone() {
    // Box2D has already destroyed the joint, so only the handle is dropped; destroying it again
    // would touch freed memory.
    joint_ = nullptr;
    if (auto* w = PhysicsWorld::current(); w && registered_) w->queueBuild(*this);
}

void Joint2D::markDirty() {
    if (!registered_) return;
    destroyJoint();
    if (auto* w = PhysicsWorld::current()) w->queueBuild(*this);
}

bool Joint2D::checkBreak(float invDt) {
    if (!joint_) return false;
    bool byForce = std::isfinite(breakForce_), byTorque = std::isfinite(breakTorque_);
    if (!byForce && !byTorque) return false;
    float force = joint_->GetReactionForce(invDt).Length();
    float torque = std::fabs(joint_->GetReactionTorque(invDt));
    // Either limit is enough. An infinite one never breaks, and one of zero or below breaks at the
    // first check, even without load.
    return (byForce && (breakForce_ <= 0 || force > breakForce_)) ||
           (byTorque && (breakTorque_ <= 0 || torque > breakTorque_));
}

Vec2 Joint2D::worldAnchor() const {
    const Rigidbody2D* a = attachedRigidbody();
    return (a ? a->transform() : transform()).transformPoint(anchor_);
}

Vec2 Joint2D::worldConnectedAnchor() const {
    const Rigidbody2D* b = connectedBody_.get();
    return b ? b->transform().transformPoint(connectedAnchor_) : connectedAnchor_;
}

void Joint2D::configureConnectedAnchor() {
    Vec2 w = worldAnchor();
    const Rigidbody2D* b = connectedBody_.get();
    connectedAnchor_ = b ? b->transform().inverseTransformPoint(w) : w;
}

void Joint2D::setConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    // Passing null here means the world on purpose, so tryBuild does not report a lost body.
    wasConnected_ = body != nullptr;
    warned_ = false;
    markDirty();
}

void Joint2D::setEnableCollision(bool collide) {
    enableCollision_ = collide;
    markDirty();
}

void Joint2D::setAnchor(Vec2 local) {
    if (!finite(local)) return;
    anchor_ = local;
    markDirty();
}

void Joint2D::setConnectedAnchor(Vec2 a) {
    if (!finite(a)) return;
    connectedAnchor_ = a;
    markDirty();
}

void Joint2D::setAutoConfigureConnectedAnchor(bool on) {
    // Switching it off keeps the anchor last computed.
    autoConfigureConnectedAnchor_ = on;
    if (!on) return;
    configureConnectedAnchor();
    markDirty();
}

void Joint2D::setBreakForce(float force) {
    if (std::isnan(force)) return;
    breakForce_ = force;
}

void Joint2D::setBreakTorque(float torque) {
    if (std::isnan(torque)) return;
    breakTorque_ = torque;
}

Vec2 Joint2D::reactionForce() const {
    auto* w = PhysicsWorld::current();
    if (!joint_ || !w) return {};
    // Box2D stores impulses, so the step length turns them into force: an impulse of 2 over 0.02 s
    // gives 100.
    b2Vec2 f = joint_->GetReactionForce(1.0f / w->lastStepSeconds());
    return {f.x, f.y};
}

float Joint2D::reactionTorque() const {
    auto* w = PhysicsWorld::current();
    if (!joint_ || !w) return 0;
    return joint_->GetReactionTorque(1.0f / w->lastStepSeconds());
}

} // namespace wm
