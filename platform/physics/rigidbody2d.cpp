/*
 * Ties a component to a Box2D body and keeps the body and the transform in step. Enabling queues
 * the component with the physics world, whose flush calls build(); until then setters keep their
 * values in fields that build() hands over. Around each step the world calls beforeStep,
 * checkState and afterStep in that order: transform changes go in, strays are caught, and the new
 * pose comes out. The synced pose links these calls, as a transform that differs from it was moved
 * by other code. Angles are degrees outside and radians in Box2D.
 */
#include "platform/physics/rigidbody2d.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/detail/box2d_types.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/component_registry.h"

#include <box2d/box2d.h>
#include <cmath>

namespace wm {

WM_ENUM_NAMES(RigidbodyType2D, {{"Dynamic", RigidbodyType2D::Dynamic},
                                {"Kinematic", RigidbodyType2D::Kinematic},
                                {"Static", RigidbodyType2D::Static}})

template <class Builder>
void Rigidbody2D::describe(Builder& t) {
    t.field("bodyType", &Rigidbody2D::bodyType_);
    t.field("mass", &Rigidbody2D::mass_);
    t.field("gravityScale", &Rigidbody2D::gravityScale_);
    t.field("drag", &Rigidbody2D::drag_);
    t.field("angularDrag", &Rigidbody2D::angularDrag_);
    t.field("freezeRotation", &Rigidbody2D::freezeRotation_);
    // The data key "velocity" fills the starting value; once the body exists, velocity() reads the
    // body instead.
    t.field("velocity", &Rigidbody2D::initialVelocity_);
    t.field("angularVelocity", &Rigidbody2D::initialAngularVelocity_);
}

WM_REGISTER_COMPONENT(Rigidbody2D, [](auto& t) { Rigidbody2D::describe(t); })

namespace {

b2BodyType toBox2D(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

constexpr float kMaxMoveTravel = 1.5f; // world units a move covers through the solver in a step
// For the length of a heavy move, a body of mass 2 counts as 2000.
constexpr float kMoveMassScale = 1000;

} // namespace

// Lets setters work on a component that was only just enabled. It can return without a body, when
// disabled, refused or in the middle of a step, so callers still test body_.
void Rigidbody2D::ensureBuilt() {
    if (body_ || !isActiveAndEnabled()) return;
    if (auto* w = PhysicsWorld::current(); w && !w->stepping()) w->flush();
}

bool Rigidbody2D::finiteOrWarn(Vec2 v, const char* what) const {
    if (finite(v)) return true;
    Log::warning("'{}': Rigidbody2D {} ({}, {}) is not finite; ignored", gameObject().path(), what,
                 v.x, v.y);
    return false;
}

void Rigidbody2D::OnEnable() {
    if (auto* w = PhysicsWorld::current()) w->add(*this);
}

void Rigidbody2D::OnDisable() {
    if (auto* w = PhysicsWorld::current()) w->remove(*this);
}

// One flag serves every kind of problem, so after the first warning the later ones from this body
// stay silent.
void Rigidbody2D::warnOnce(const std::string& problem) {
    if (warned_) return;
    warned_ = true;
    Log::warning("{}: Rigidbody2D {}", gameObject().dataOrigin(), problem);
}

// Called from flush(). A refused body is not tried again, and a second call while the body exists
// does nothing.
void Rigidbody2D::build() {
    auto* w = PhysicsWorld::current();
    if (!w || body_ || refused_) return;
    // Values set in code or data that Box2D would choke on fall back to safe ones.
    if (!(mass_ > 0) || !std::isfinite(mass_)) {
        Log::warning("{}: Rigidbody2D mass {} is not positive; using 1", gameObject().dataOrigin(),
                     mass_);
        mass_ = 1;
    }
    if (!std::isfinite(gravityScale_)) gravityScale_ = 1;
    if (!(drag_ >= 0) || !std::isfinite(drag_)) drag_ = 0;
    if (!(angularDrag_ >= 0) || !std::isfinite(angularDrag_)) angularDrag_ = 0.05f;
    if (!finite(initialVelocity_)) initialVelocity_ = {};
    if (!std::isfinite(initialAngularVelocity_)) initialAngularVelocity_ = 0;

    Vec3 p = transform().position();
    float r = transform().rotation();
    if (!finite(p.xy()) || !std::isfinite(r)) {
        Log::warning("{}: transform is not finite; the body starts at the origin",
                     gameObject().dataOrigin());
        p = {};
        r = 0;
    }
    if (!PhysicsWorld::insideWorld(p.xy())) {
        refused_ = true;
        warnOnce(
            fmt::format("position ({}, {}) is outside the world (+-{} units); it is left inert",
                        p.x, p.y, PhysicsWorld::kWorldExtent));
        return;
    }
    b2BodyDef def;
    def.type = toBox2D(bodyType_);
    def.position.Set(p.x, p.y);
    def.angle = r * kDegToRad;
    def.linearVelocity.Set(initialVelocity_.x, initialVelocity_.y);
    def.angularVelocity = initialAngularVelocity_ * kDegToRad;
    // Leads from the Box2D body back to this component. The body must therefore not outlive it,
    // which is why remove() destroys the body.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = w->box2d()->CreateBody(&def);
    applySettings();
    // Marks the starting pose as known, so beforeStep does not take it for a move by game code.
    storeSyncedPose();
    // No fixtures are attached yet. flush() applies the mass once the colliders have been built.
    massDirty_ = true;
    // Forces given before the body existed were summed up; Box2D now holds them until its next
    // step.
    if (pendingForce_.lengthSquared() > 0)
        body_->ApplyForceToCenter({pendingForce_.x, pendingForce_.y}, true);
    if (pendingTorque_ != 0) body_->ApplyTorque(pendingTorque_, true);
    pendingForce_ = {};
    pendingTorque_ = 0;
    // Queues the colliders below this object; flush() takes them up right after the bodies, so
    // they can attach to the new body.
    w->reattachColliders(gameObject());
}

// Also used by afterStep to bring back the gravity scale and damping that a move sets to zero.
void Rigidbody2D::applySettings() {
    if (!body_) return;
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(drag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetFixedRotation(freezeRotation_);
}

void Rigidbody2D::destroyBody() {
    if (!body_) return;
    auto* w = PhysicsWorld::current();
    b2Body* b = body_;
    // Cleared before the Box2D call, so anything that call triggers already finds this component
    // without a body.
    body_ = nullptr;
    pendingMove_.reset();
    pendingRotation_.reset();
    moving_ = heavyMove_ = false;
    // Box2D says goodbye to the fixtures and joints on it; their components rebuild elsewhere.
    if (w) w->box2d()->DestroyBody(b);
}

void Rigidbody2D::applyMass() {
    massDirty_ = false;
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    // Box2D first works out mass, centre and inertia from the fixtures. The mass is then replaced
    // and the inertia scaled alike: fixtures of mass 4 and inertia 2 with a wanted mass of 10 give
    // a scale of 2.5 and an inertia of 5. With no fixture mass the scale is 1.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    float scale = md.mass > 0 ? mass_ / md.mass : 1.0f;
    md.mass = mass_;
    md.I *= scale;
    body_->SetMassData(&md);
    // Joints on this body are told about the new mass; those without a component behind them are
    // skipped.
    for (b2JointEdge* e = body_->GetJointList(); e; e = e->next)
        if (auto* j = reinterpret_cast<Joint2D*>(e->joint->GetUserData().pointer)) j->retune();
}

// Reads the transform back instead of copying the body's pose. Any rounding inside the transform
// is then part of the stored value and does not look like a move in the next step.
void Rigidbody2D::storeSyncedPose() {
    syncedPosition_ = transform().position().xy();
    syncedRotation_ = transform().rotation();
}

void Rigidbody2D::beforeStep(float dt) {
    if (!body_) return;
    Vec2 p = transform().position().xy();
    float r = transform().rotation();
    // An exact comparison is enough, because the stored pose came from the same getters. A
    // difference means a teleport, which leaves the velocity as it was.
    if (p != syncedPosition_ || r != syncedRotation_) {
        if (PhysicsWorld::insideWorld(p) && std::isfinite(r)) {
            body_->SetTransform({p.x, p.y}, r * kDegToRad);
            // Box2D does not simulate sleeping bodies, so a moved one is woken to react to its new
            // surroundings.
            body_->SetAwake(true);
            syncedPosition_ = p;
            syncedRotation_ = r;
        } else {
            if (!finite(p) || !std::isfinite(r))
                Log::warning("'{}': transform is not finite; the body stays where it was",
                             gameObject().path());
            else
                warnOnce(fmt::format("moved to ({}, {}), outside the world (+-{} units); put back",
                                     p.x, p.y, PhysicsWorld::kWorldExtent));
            // The transform goes back too, so the warning is not repeated every step.
            Vec3 old = transform().position();
            transform().setPosition({syncedPosition_.x, syncedPosition_.y, old.z});
            transform().setRotation(syncedRotation_);
            storeSyncedPose();
        }
    }
    if (bodyType_ == RigidbodyType2D::Static || (!pendingMove_ && !pendingRotation_)) return;
    moving_ = true;
    // Kept for kinematic bodies, which get these velocities back in afterStep.
    b2Vec2 v = body_->GetLinearVelocity();
    velocityBeforeMove_ = {v.x, v.y};
    angularVelocityBeforeMove_ = body_->GetAngularVelocity();
    if (pendingMove_ && !PhysicsWorld::insideWorld(*pendingMove_)) {
        warnOnce(fmt::format("told to move to ({}, {}), outside the world; it stays",
                             pendingMove_->x, pendingMove_->y));
        pendingMove_.reset();
    }
    if (pendingMove_) {
        b2Vec2 now = body_->GetPosition();
        b2Vec2 delta{pendingMove_->x - now.x, pendingMove_->y - now.y};
        // Box2D lets a body travel at most 2 units a step; a longer move falls short rather than
        // jump (a jump could pass through a wall). Drags call again every frame and catch up.
        if (float len = delta.Length(); len > kMaxMoveTravel) delta *= kMaxMoveTravel / len;
        // The velocity that covers the distance in exactly one step: 0.3 units in 0.02 s is 15
        // units per second. A target 6 units away is cut to 1.5 first, giving 75.
        body_->SetLinearVelocity({delta.x / dt, delta.y / dt});
        // Gravity or damping would change the velocity during the step and make the body miss its
        // target.
        body_->SetGravityScale(0);
        body_->SetLinearDamping(0);
        // Heavy for the step: joints and bodies in the way hardly turn it from its target, while
        // the world's fixed shapes still stop it.
        if (bodyType_ == RigidbodyType2D::Dynamic && pendingMoveHeavy_) {
            b2MassData md;
            body_->GetMassData(&md);
            // Saved in full, because afterStep puts back these very numbers instead of working
            // them out again.
            massBeforeMove_ = {md.mass, md.center.x, md.center.y, md.I};
            md.mass *= kMoveMassScale;
            md.I *= kMoveMassScale;
            body_->SetMassData(&md);
            heavyMove_ = true;
        }
    }
    if (pendingRotation_) {
        // The difference is used as it stands, without wrapping at a full turn. Going from 0 to 9
        // degrees in 0.02 s takes about 7.85 radians per second.
        float delta = *pendingRotation_ * kDegToRad - body_->GetAngle();
        body_->SetAngularVelocity(delta / dt);
    }
    body_->SetAwake(true);
    // A request lasts for one step; to go on moving, the caller must ask again.
    pendingMove_.reset();
    pendingRotation_.reset();
}

// Runs between the step and afterStep, so a bad pose is not written to the transform. Velocities
// are tested as well, since a NaN there would spoil the position in the next step.
void Rigidbody2D::checkState() {
    if (!body_) return;
    b2Vec2 p = body_->GetPosition(), v = body_->GetLinearVelocity();
    float a = body_->GetAngle(), w = body_->GetAngularVelocity();
    if (PhysicsWorld::insideWorld({p.x, p.y}) && finite({v.x, v.y}) && std::isfinite(a) &&
        std::isfinite(w))
        return;
    // The first three strays are put back and the fourth removes the body. With refused_ set,
    // build() will not make it again.
    if (++strays_ > 3) { // it keeps leaving: something drives it out every step
        Log::warning("{}: Rigidbody2D keeps leaving the world; removed from the physics",
                     gameObject().dataOrigin());
        refused_ = true;
        destroyBody();
        return;
    }
    warnOnce(fmt::format("left the world or turned non-finite at ({}, {}); put back where it was",
                         p.x, p.y));
    // The synced pose dates from before this step, so it is the place the body started from. Zero
    // velocity keeps it from flying straight out again.
    body_->SetTransform({syncedPosition_.x, syncedPosition_.y}, syncedRotation_ * kDegToRad);
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
}

void Rigidbody2D::afterStep() {
    if (!body_ || bodyType_ == RigidbodyType2D::Static) return;
    if (moving_) {
        moving_ = false;
        // Undoes the zero gravity scale and damping of the move, and picks up values set while it
        // ran.
        applySettings();
        if (heavyMove_) {
            b2MassData md;
            md.mass = massBeforeMove_.mass;
            md.center.Set(massBeforeMove_.centerX, massBeforeMove_.centerY);
            md.I = massBeforeMove_.inertia;
            body_->SetMassData(&md);
        }
        heavyMove_ = false;
        // The solver does not slow a kinematic body, so it would coast on at the speed of the
        // move. A dynamic body keeps the velocity it came out of the step with.
        if (bodyType_ == RigidbodyType2D::Kinematic) {
            body_->SetLinearVelocity({velocityBeforeMove_.x, velocityBeforeMove_.y});
            body_->SetAngularVelocity(angularVelocityBeforeMove_);
        }
    } else if (!body_->IsAwake() && depth_ == 0) {
        return; // a sleeping child still writes: its parent may have carried its transform off
    }
    b2Vec2 p = body_->GetPosition();
    // Physics knows nothing of z, so the transform's own value is carried over. Parents are
    // written before children, so a child's world pose is set after its parent has moved.
    Vec3 old = transform().position();
    transform().setPosition({p.x, p.y, old.z});
    transform().setRotation(body_->GetAngle() * kRadToDeg);
    storeSyncedPose();
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return initialVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

// With a body this changes the live velocity; without one the value waits as the starting velocity
// for build().
void Rigidbody2D::setVelocity(Vec2 v) {
    ensureBuilt();
    if (!finiteOrWarn(v, "velocity")) return;
    if (body_)
        body_->SetLinearVelocity({v.x, v.y});
    else
        initialVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : initialAngularVelocity_;
}

// Takes degrees per second. They are stored unconverted while there is no body, as build() does
// the conversion.
void Rigidbody2D::setAngularVelocity(float w) {
    ensureBuilt();
    if (!std::isfinite(w)) return;
    if (body_)
        body_->SetAngularVelocity(w * kDegToRad);
    else
        initialAngularVelocity_ = w;
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vec2 world) {
    ensureBuilt();
    if (!finiteOrWarn(world, "position")) return;
    Vec3 old = transform().position();
    // The transform is written even without a body, because build() reads its starting place from
    // there.
    transform().setPosition({world.x, world.y, old.z});
    if (!body_) return;
    body_->SetTransform({world.x, world.y}, body_->GetAngle());
    body_->SetAwake(true);
    // Both sides now agree, so beforeStep will not teleport the body a second time.
    storeSyncedPose();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRadToDeg : transform().rotation();
}

void Rigidbody2D::setRotation(float degrees) {
    ensureBuilt();
    if (!std::isfinite(degrees)) return;
    transform().setRotation(degrees);
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * kDegToRad);
    storeSyncedPose();
}

// Only notes the target; beforeStep turns it into a velocity. Of several calls before a step the
// last one wins, and guideTo shares the same slot.
void Rigidbody2D::movePosition(Vec2 world) {
    if (!finiteOrWarn(world, "move target")) return;
    pendingMove_ = world;
    pendingMoveHeavy_ = true;
}

void Rigidbody2D::guideTo(Vec2 world) {
    if (!finiteOrWarn(world, "move target")) return;
    pendingMove_ = world;
    // The body keeps its normal mass during the move, so joints and other bodies can hold it back,
    // unlike with movePosition.
    pendingMoveHeavy_ = false;
}

void Rigidbody2D::moveRotation(float degrees) {
    if (std::isfinite(degrees)) pendingRotation_ = degrees;
}

void Rigidbody2D::addForce(Vec2 f, ForceMode2D mode) {
    ensureBuilt();
    if (!finiteOrWarn(f, "force")) return;
    if (!body_) {
        // Without a body a force is saved up for build(), while an impulse becomes a change of
        // velocity at once: 6 on a mass of 2 adds 3 units per second.
        if (mode == ForceMode2D::Force)
            pendingForce_ += f;
        else
            initialVelocity_ += f / mass_;
        return;
    }
    if (mode == ForceMode2D::Force)
        body_->ApplyForceToCenter({f.x, f.y}, true);
    else
        body_->ApplyLinearImpulseToCenter({f.x, f.y}, true);
}

void Rigidbody2D::addForceAtPosition(Vec2 f, Vec2 at, ForceMode2D mode) {
    ensureBuilt();
    if (!finiteOrWarn(f, "force") || !finiteOrWarn(at, "force position")) return;
    if (!body_) {
        // With no body there is no centre of mass to measure from, so the force counts as acting
        // at the centre and adds no spin.
        addForce(f, mode);
        return;
    }
    if (mode == ForceMode2D::Force)
        body_->ApplyForce({f.x, f.y}, {at.x, at.y}, true);
    else
        body_->ApplyLinearImpulse({f.x, f.y}, {at.x, at.y}, true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    ensureBuilt();
    if (!std::isfinite(torque)) return;
    if (!body_) {
        if (mode == ForceMode2D::Force) pendingTorque_ += torque;
        return;
    }
    // A torque acts over the coming step, an impulse changes the spin at once; the true wakes a
    // sleeping body in both cases.
    if (mode == ForceMode2D::Force)
        body_->ApplyTorque(torque, true);
    else
        body_->ApplyAngularImpulse(torque, true);
}

bool Rigidbody2D::isAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    body_->SetType(toBox2D(type));
    // Box2D recomputes the mass from the fixtures when the type changes, so the chosen mass has to
    // be applied again by the next flush.
    massDirty_ = true;
}

void Rigidbody2D::setMass(float m) {
    if (!(m > 0) || !std::isfinite(m)) {
        Log::warning("'{}': Rigidbody2D mass {} is not positive; unchanged", gameObject().path(),
                     m);
        return;
    }
    mass_ = m;
    massDirty_ = true;
    // Takes effect at once unless Box2D is stepping; then massDirty_ stays set and the next flush
    // does it. With no body yet, build() sets the flag again.
    if (auto* w = PhysicsWorld::current(); w && !w->stepping()) applyMass();
}

void Rigidbody2D::setGravityScale(float s) {
    if (!std::isfinite(s)) return;
    gravityScale_ = s;
    // During a move the new value is only stored, since applying it would bring gravity back
    // before the target is reached. afterStep applies it.
    if (!moving_) applySettings();
}

void Rigidbody2D::setDrag(float d) {
    // Refuses negative numbers, NaN and infinity, and keeps the old drag. Zero is allowed and
    // means no damping.
    if (!(d >= 0) || !std::isfinite(d)) return;
    drag_ = d;
    if (!moving_) applySettings();
}

void Rigidbody2D::setAngularDrag(float d) {
    if (!(d >= 0) || !std::isfinite(d)) return;
    angularDrag_ = d;
    applySettings();
}

void Rigidbody2D::setFreezeRotation(bool f) {
    freezeRotation_ = f;
    applySettings();
}

} // namespace wm
