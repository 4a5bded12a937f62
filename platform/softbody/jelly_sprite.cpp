/*
 * Simulates a soft sprite as a central body and a ring of circles joined by springs, and keeps the
 * owning object in step with them. Start() corrects the fields and creates the points. Before each
 * physics step, scale or position changes made to the owner are passed on to the points and the
 * shape keeper acts on them; after it, the owner follows the centre and a ring that stays tangled
 * is put back. rest_ is the common measure for spring lengths, circle sizes and the touch area,
 * and ownerSynced_ tells a move by game code from the body's own.
 */
#include "platform/softbody/jelly_sprite.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/spring_joint2d.h"
#include "platform/scene/component_registry.h"
#include "platform/softbody/jelly_mesh.h"
#include "platform/softbody/jelly_rest_shape.h"
#include "platform/softbody/ring_shape.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace wm {

template <class Builder>
void JellySprite::describe(Builder& t) {
    t.field("pointCount", &JellySprite::pointCount_);
    t.field("size", &JellySprite::size_);
    // A share of the smaller half-size, not a length in world units.
    t.field("pointRadius", &JellySprite::pointRadiusFraction_);
    t.field("mass", &JellySprite::mass_);
    t.field("stiffness", &JellySprite::stiffness_);
    t.field("damping", &JellySprite::damping_);
    t.field("gravityScale", &JellySprite::gravityScale_);
    t.field("drag", &JellySprite::drag_);
    t.field("friction", &JellySprite::friction_);
    t.field("bounciness", &JellySprite::bounciness_);
    t.field("pointLayer", &JellySprite::pointLayer_);
}

WM_REGISTER_COMPONENT(JellySprite, [](auto& t) { JellySprite::describe(t); })

namespace {

// Three is the fewest points that enclose an area, which checkShape() measures.
constexpr int kMinPoints = 3, kMaxPoints = 64;
// Springs of each kind relative to `stiffness`, and how far they may shrink or stretch before
// hard limits stop them (what keeps a body from folding through itself under a hard drag).
constexpr float kSpokeFrequency = 1.0f, kSpokeMin = 0.45f, kSpokeMax = 1.8f;
// Rim springs join ring neighbours.
constexpr float kRimFrequency = 1.0f, kRimMin = 0.35f, kRimMax = 2.2f;
// Skip springs join every point to the next but one. At stiffness 3.5 they run at 3.5 * 0.7 =
// 2.45.
constexpr float kSkipFrequency = 0.7f, kSkipMin = 0.35f, kSkipMax = 2.2f;
// A ring out of order this many steps in a row is put back into shape.
constexpr int kBadStepsBeforeReset = 5;
// Bounds on the ring's area relative to rest: with a rest area of 2, anything between 0.4 and 6 is
// accepted.
constexpr float kMinAreaShare = 0.2f, kMaxAreaShare = 3.0f;

bool finite(float v) {
    return std::isfinite(v);
}

} // namespace

// Replaces unusable values so the code below can rely on the ranges. pointCount goes to the
// nearest bound (100 becomes 64), while the fields passed to check() go to a fallback: a stiffness
// of 50 becomes 3.5, not 30.
void JellySprite::validate() {
    auto warn = [&](const char* what, float bad, float fallback) {
        Log::warning("{}: JellySprite {} {} is not usable; using {}", gameObject().dataOrigin(),
                     what, bad, fallback);
    };
    if (pointCount_ < kMinPoints || pointCount_ > kMaxPoints) {
        int fixed = std::clamp(pointCount_, kMinPoints, kMaxPoints);
        warn("pointCount", float(pointCount_), float(fixed));
        pointCount_ = fixed;
    }
    // One bad axis replaces both, so the result is a square of 2 by 2.
    if (!finite(size_.x) || !finite(size_.y) || !(size_.x > 0) || !(size_.y > 0)) {
        warn("size", size_.x, 2);
        size_ = {2, 2};
    }
    auto check = [&](float& v, const char* what, float lo, float hi, float fallback) {
        if (finite(v) && v >= lo && v <= hi) return;
        warn(what, v, fallback);
        v = fallback;
    };
    check(pointRadiusFraction_, "pointRadius", 0.02f, 0.45f, 0.2f);
    check(mass_, "mass", 1e-6f, 1e6f, 1);
    check(stiffness_, "stiffness", 0.05f, 30, 3.5f);
    check(damping_, "damping", 0, 10, 0.35f);
    check(gravityScale_, "gravityScale", -100, 100, 1);
    check(drag_, "drag", 0, 100, 0.2f);
    check(friction_, "friction", 0, 10, 0.5f);
    check(bounciness_, "bounciness", 0, 1, 0);
    // -1 stands for the owner's own layer, which makePoint() looks up.
    if (pointLayer_ < -1 || pointLayer_ > 31) {
        warn("pointLayer", float(pointLayer_), -1);
        pointLayer_ = -1;
    }
}

bool JellySprite::fitsTheWorld() {
    Vec2 at = transform().position().xy();
    Vec2 scale = transform().lossyScale();
    // A mirrored object has a negative scale, hence the absolute values.
    Vec2 half{std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
    std::string problem;
    // The size test is written as a negated "fits", so a NaN scale counts as a problem too.
    if (!PhysicsWorld::insideWorld(at))
        problem = fmt::format("position ({}, {}) is outside the world", at.x, at.y);
    else if (!(half.x <= PhysicsWorld::kWorldExtent && half.y <= PhysicsWorld::kWorldExtent))
        problem =
            fmt::format("scaled size ({}, {}) is larger than the world", 2 * half.x, 2 * half.y);
    if (problem.empty()) return true;
    Log::warning("{}: JellySprite {} (+-{} units); it is left inert", gameObject().dataOrigin(),
                 problem, PhysicsWorld::kWorldExtent);
    // Makes createPoints() return early, so no bodies are ever made for this component.
    inert_ = true;
    return false;
}

// validate() comes first because both the world check and the rest shape are computed from the
// corrected fields.
void JellySprite::Start() {
    validate();
    if (!fitsTheWorld()) return;
    createPoints();
    mesh_ = gameObject().getComponent<MeshRenderer>();
}

void JellySprite::LateUpdate() {
    if (auto mesh = mesh_.lock(); mesh && !mesh->isDestroyed()) JellyMesh::feed(*this, *mesh);
}

void JellySprite::OnEnable() {
    // On a first enable before Start() the ring is still empty; this matters when the component is
    // switched on again.
    if (!ring_.empty()) setPointsActive(true);
    if (auto* w = PhysicsWorld::current(); w && !listening_) {
        w->addStepListener(this);
        listening_ = true;
    }
}

void JellySprite::OnDisable() {
    setPointsActive(false);
    if (auto* w = PhysicsWorld::current(); w && listening_) w->removeStepListener(this);
    // Cleared even when the world is gone, so the next OnEnable() registers with whichever world
    // is current then.
    listening_ = false;
}

void JellySprite::OnDestroy() {
    // The points are objects of their own with no parent set, so they have to be removed
    // explicitly.
    destroyPoints();
}

// Builds one circle of the body, used for the centre and the ring alike. Each gets the full mass_,
// so a body with 8 ring points and mass 1 weighs 9 in total.
JellySprite::Point JellySprite::makePoint(const std::string& name, Vec2 at, float radius) {
    auto object = GameObject::create(name);
    object->setLayer(pointLayer_ >= 0 ? pointLayer_ : gameObject().layer());
    object->setTag(gameObject().tag());
    object->transform().setPosition({at.x, at.y, transform().position().z});
    auto* body = object->addComponent<Rigidbody2D>();
    body->setMass(mass_);
    body->setGravityScale(gravityScale_);
    body->setDrag(drag_);
    // A free circle would roll along surfaces instead of rubbing, and the centre has to keep its
    // turn because the touch area is attached to it.
    body->setFreezeRotation(true);
    auto* collider = object->addComponent<CircleCollider2D>();
    collider->setRadius(radius);
    collider->setFriction(friction_);
    collider->setBounciness(bounciness_);
    return {Ref<GameObject>(object), Ref<Rigidbody2D>(body), Ref<CircleCollider2D>(collider)};
}

// Joins two points with a spring placed on the first; index -1 is the centre. The length comes
// from the rest shape, not from where the points are now. A spoke with rest length 1 may vary
// between 0.45 and 1.8.
void JellySprite::connect(int fromIndex, int toIndex, float frequencyScale, float minFactor,
                          float maxFactor) {
    auto object = pointAt(fromIndex).object.lock();
    auto target = pointAt(toIndex).body.lock();
    if (!object || !target) return;
    auto* spring = object->addComponent<SpringJoint2D>();
    float rest = Vec2::distance(restOffset(fromIndex), restOffset(toIndex));
    spring->setConnectedBody(target.get());
    // Turned off before the anchor is set, so the explicit anchor at the target's middle stands.
    spring->setAutoConfigureConnectedAnchor(false);
    spring->setConnectedAnchor({0, 0});
    spring->setDistance(rest);
    spring->setFrequency(stiffness_ * frequencyScale);
    spring->setDampingRatio(damping_);
    spring->setLimits(rest * minFactor, rest * maxFactor);
    // The factors and indices are kept so that setStiffness(), setDamping() and followScale() can
    // retune the spring later.
    springs_.push_back(
        {Ref<SpringJoint2D>(spring), frequencyScale, fromIndex, toIndex, minFactor, maxFactor});
}

// Does nothing when the body is inert, already has its points, or there is no physics world. The
// points must all exist before the springs, since a spring may lead to a point with a higher
// index.
void JellySprite::createPoints() {
    if (inert_ || pointsReady() || !PhysicsWorld::current()) return;
    scaleUsed_ = transform().lossyScale();
    // Recorded before restShapeFor(), which turns the offsets by it.
    restRotation_ = transform().rotation();
    rest_ = restShapeFor(scaleUsed_);
    // Named after the owner as it is called now: a spawner may rename a copy before this.
    const std::string& name = gameObject().name();
    Vec2 c = transform().position().xy();
    centre_ = makePoint(name + " Central Ref Point", c, centreRadius());
    addTouchArea(*centre_.object);
    ring_.clear();
    for (int i = 0; i < pointCount_; ++i)
        ring_.push_back(makePoint(name + " Ref Point " + std::to_string(i + 1),
                                  c + rest_.offsets[std::size_t(i)], rest_.radius));
    int n = pointCount_;
    for (int i = 0; i < n; ++i) {
        connect(i, -1, kSpokeFrequency, kSpokeMin, kSpokeMax);
        connect(i, (i + 1) % n, kRimFrequency, kRimMin, kRimMax);
        // With 4 points the next but one is the opposite point, so each pair would be joined twice
        // (0 to 2 and 2 to 0); with 3 it is the other neighbour, which the rim already joins.
        if (n > 4) connect(i, (i + 2) % n, kSkipFrequency, kSkipMin, kSkipMax);
    }
    // Without this the first physics step would take the owner's position for a move by game code.
    ownerSynced_ = c;
    // Colliders on the owner now ride on the central body.
    PhysicsWorld::current()->reattachColliders(gameObject());
}

void JellySprite::addTouchArea(GameObject& centre) {
    // The inside of the ring, for hit tests only: a finger anywhere within the rim finds the
    // central point (the rim's own circles overlap it, and the centre comes first).
    std::vector<Vec2> outline;
    // The offsets already include the body's turn and the centre object is given that same
    // rotation below, so it is taken out here; otherwise it would count twice.
    for (auto& o : rest_.offsets)
        outline.push_back(rotateDegrees(o, -transform().rotation()));
    auto* area = centre.addComponent<PolygonCollider2D>();
    area->setHitTestOnly(true);
    area->setPoints(std::move(outline));
    touchArea_ = Ref<PolygonCollider2D>(area);
    centre.transform().setRotation(transform().rotation());
}

// Mirrored scales give the same shape as positive ones. The turn is the one stored at creation, so
// a later change of scale does not turn the body. With size 2, a scale of 0.01 is raised to 0.02,
// which gives a half-size of 0.02.
JellyRestShape JellySprite::restShapeFor(Vec2 scale) const {
    // A body grown in from nothing keeps a tiny but sound shape.
    constexpr float kMinScale = 0.02f;
    Vec2 s{std::max(kMinScale, std::fabs(scale.x)), std::max(kMinScale, std::fabs(scale.y))};
    return JellyRestShape::make({size_.x * s.x * 0.5f, size_.y * s.y * 0.5f}, pointCount_,
                                pointRadiusFraction_, restRotation_);
}

// Fills the space the ring leaves. With half-size 1 and ring radius 0.2 the ring centres lie at
// 0.8 and their inner edge at 0.6, so the centre gets 1 - 0.4 = 0.6. It never gets smaller than a
// ring circle.
float JellySprite::centreRadius() const {
    float smaller = std::min(rest_.half.x, rest_.half.y);
    return std::max(rest_.radius, smaller - 2 * rest_.radius);
}

// Fits springs, circles and touch area to a changed owner scale. The ring points are not moved
// here; the new spring lengths and the shape keeper bring them to their new places over the
// following steps.
void JellySprite::followScale() {
    Vec2 scale = transform().lossyScale();
    if (!finite(scale.x) || !finite(scale.y)) return;
    Vec2 change = scale - scaleUsed_;
    // A thousandth of the larger axis: at scale 1 a change of 0.001 is ignored. The comparison is
    // with the scale last applied, so slow growth adds up until it passes the tolerance.
    float tolerance = 1e-3f * std::max({std::fabs(scaleUsed_.x), std::fabs(scaleUsed_.y), 1e-3f});
    if (std::fabs(change.x) <= tolerance && std::fabs(change.y) <= tolerance) return;
    if (!(std::fabs(size_.x * scale.x) <= 2 * PhysicsWorld::kWorldExtent &&
          std::fabs(size_.y * scale.y) <= 2 * PhysicsWorld::kWorldExtent)) {
        if (!strayWarned_)
            Log::warning("{}: JellySprite scaled to ({}, {}), larger than the world; it keeps its "
                         "size",
                         gameObject().dataOrigin(), scale.x, scale.y);
        // The flag is shared with the warning about a position outside the world, so a body that
        // has logged one does not log the other.
        strayWarned_ = true;
        return;
    }
    scaleUsed_ = scale;
    // Must precede the loop, because the new spring lengths are measured on the new rest shape.
    rest_ = restShapeFor(scale);
    for (auto& s : springs_) {
        auto joint = s.joint.lock();
        if (!joint) continue;
        float rest = Vec2::distance(restOffset(s.from), restOffset(s.to));
        joint->setDistance(rest);
        joint->setLimits(rest * s.minFactor, rest * s.maxFactor);
    }
    for (auto& p : ring_)
        if (auto c = p.circle.lock()) c->setRadius(rest_.radius);
    if (auto c = centre_.circle.lock()) c->setRadius(centreRadius());
    if (auto area = touchArea_.lock()) {
        std::vector<Vec2> outline;
        // Uses the stored turn, because that is the one the centre object was given when it was
        // created.
        for (auto& o : rest_.offsets)
            outline.push_back(rotateDegrees(o, -restRotation_));
        area->setPoints(std::move(outline));
    }
    // Sleeping bodies would not react to the new lengths, and beforePhysicsStep() skips the shape
    // keeper while the centre sleeps.
    if (auto c = centre_.body.lock()) c->wakeUp();
    for (auto& p : ring_)
        if (auto b = p.body.lock()) b->wakeUp();
}

Rigidbody2D* JellySprite::hostedBody() const {
    auto* body = centre_.body.get();
    return body && body->isBuilt() ? body : nullptr;
}

// Keeps one entry per ring point, null where the body is gone, so indices still match the rest
// offsets.
std::vector<Rigidbody2D*> JellySprite::ringBodies() const {
    std::vector<Rigidbody2D*> out;
    for (std::size_t i = 0; i < ring_.size(); ++i)
        out.push_back(ringBody(i));
    return out;
}

Rigidbody2D* JellySprite::ringBody(std::size_t i) const {
    auto& body = ring_[i].body;
    return body.alive() ? body.get() : nullptr;
}

// Falls back to the owner's position while there is no central body.
Vec2 JellySprite::centerWorld() const {
    auto* c = centre_.body.get();
    return c && !c->isDestroyed() ? c->position() : transform().position().xy();
}

void JellySprite::setPressSquash(float amount) {
    // Tested before clamping because std::clamp lets NaN through.
    pressSquash_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 0.3f) : 0.0f;
}

// Gives the visible edge, not the circle centres: each point is moved outwards by its radius. With
// the centre at (0, 0) and radius 0.2, a point at (0.8, 0) yields (1, 0). A missing point is taken
// at its rest place.
std::vector<Vec2> JellySprite::ringWorld() const {
    Vec2 c = centerWorld();
    std::vector<Vec2> out;
    out.reserve(ring_.size());
    for (std::size_t i = 0; i < ring_.size(); ++i) {
        auto* b = ring_[i].body.get();
        Vec2 p = b && !b->isDestroyed() ? b->position() : c + rest_.offsets[i];
        out.push_back(p + (p - c).normalized() * rest_.radius);
    }
    return out;
}

// Only stores the value; bodies that already exist receive it through reapplyMass().
void JellySprite::setMass(float m) {
    if (!finite(m) || !(m > 0)) {
        Log::warning("'{}': JellySprite mass {} is not positive; unchanged", gameObject().path(),
                     m);
        return;
    }
    mass_ = m;
}

void JellySprite::reapplyMass() {
    if (auto c = centre_.body.lock()) c->setMass(mass_);
    for (auto& p : ring_)
        if (auto b = p.body.lock()) b->setMass(mass_);
}

// Each spring keeps its own ratio: 4 hertz gives spokes and rim 4 and skip springs 2.8. The shape
// keeper reads the new value at the next step.
void JellySprite::setStiffness(float hertz) {
    if (!finite(hertz) || !(hertz > 0)) return;
    stiffness_ = hertz;
    for (auto& s : springs_)
        if (auto j = s.joint.lock()) j->setFrequency(stiffness_ * s.frequencyScale);
}

void JellySprite::setDamping(float ratio) {
    // Zero is accepted here, unlike for stiffness: it means springs without damping.
    if (!finite(ratio) || ratio < 0) return;
    damping_ = ratio;
    for (auto& s : springs_)
        if (auto j = s.joint.lock()) j->setDampingRatio(damping_);
}

void JellySprite::setGravityScale(float scale) {
    // Zero and negative values are allowed; the body then floats or rises.
    if (!finite(scale)) return;
    gravityScale_ = scale;
    if (auto c = centre_.body.lock()) c->setGravityScale(scale);
    for (auto& p : ring_)
        if (auto b = p.body.lock()) b->setGravityScale(scale);
}

// Every point receives the full force, not a share of it. As they have equal masses they speed up
// alike, so the push moves the body without bending it.
void JellySprite::addForce(Vec2 force, ForceMode2D mode) {
    if (!finite(force.x) || !finite(force.y)) {
        Log::warning("'{}': JellySprite force is not finite; ignored", gameObject().path());
        return;
    }
    if (auto c = centre_.body.lock()) c->addForce(force, mode);
    for (auto& p : ring_)
        if (auto b = p.body.lock()) b->addForce(force, mode);
}

// Puts every point at its rest offset from `center`, dropping any turn or dent the ring had.
void JellySprite::placeRing(Vec2 center, bool stop) {
    if (auto c = centre_.body.lock()) {
        c->setPosition(center);
        if (stop) c->setVelocity({});
    }
    for (std::size_t i = 0; i < ring_.size(); ++i)
        if (auto b = ring_[i].body.lock()) {
            b->setPosition(center + rest_.offsets[i]);
            if (stop) b->setVelocity({});
        }
}

// With `reset` the body arrives in its rest shape and at a standstill; without it all points shift
// by the same amount and keep their velocities. Before the points exist only the owner moves, and
// createPoints() starts from there.
void JellySprite::setPosition(Vec2 world, bool reset) {
    if (!finite(world.x) || !finite(world.y)) return;
    if (!pointsReady()) {
        transform().setPosition({world.x, world.y, transform().position().z});
        return;
    }
    if (reset) {
        placeRing(world, true);
    } else {
        // Taken once, before the centre moves, since centerWorld() changes with it. From x = 1 to
        // x = 4 every point shifts by 3.
        Vec2 delta = world - centerWorld();
        if (auto c = centre_.body.lock()) c->setPosition(c->position() + delta);
        for (auto& p : ring_)
            if (auto b = p.body.lock()) b->setPosition(b->position() + delta);
    }
    // Also updates ownerSynced_, so the next step does not see this as another move by game code.
    followCentre();
}

void JellySprite::resetShape() {
    setPosition(centerWorld(), true);
}

void JellySprite::followCentre() {
    if (!pointsReady()) return;
    Vec2 c = centerWorld();
    transform().setPosition({c.x, c.y, transform().position().z});
    // Read back from the transform rather than copied from c: the test in beforePhysicsStep() is
    // exact, and a parent's transform may round the value.
    ownerSynced_ = transform().position().xy();
}

void JellySprite::beforePhysicsStep(float dt) {
    if (!pointsReady()) return;
    // Scale goes first, so that a move in the same step places the ring with the new rest offsets.
    followScale();
    Vec2 p = transform().position().xy();
    if (p != ownerSynced_) {
        // Moved by game code: the whole body goes there, if it stays in the world.
        if (PhysicsWorld::insideWorld(p)) {
            setPosition(p, true);
        } else if (finite(p.x) && finite(p.y)) {
            if (!strayWarned_)
                Log::warning("{}: JellySprite moved to ({}, {}), outside the world; put back",
                             gameObject().dataOrigin(), p.x, p.y);
            strayWarned_ = true;
            Vec3 old = transform().position();
            // The owner returns to the last agreed place; the points themselves were not touched.
            transform().setPosition({ownerSynced_.x, ownerSynced_.y, old.z});
        } else {
            ownerSynced_ = p;
        }
    }
    // A body at rest may sleep: the pull would wake it every step.
    if (auto* centre = centre_.body.get();
        centre && centre->isBuilt() && !centre->isAwake() && !centre->hasPendingMove())
        return;
    // The keeper pairs bodies with rest offsets by index, so a single missing point means it
    // cannot run at all.
    std::vector<Rigidbody2D*> ring;
    for (auto& p : ring_) {
        auto* b = p.body.get();
        if (!b || b->isDestroyed() || !b->isBuilt()) return; // a point was taken away
        ring.push_back(b);
    }
    if (std::none_of(ring.begin(), ring.end(), [](auto* b) { return b->isAwake(); })) return;
    auto* centre = centre_.body.get();
    // The keeper accepts a null centre and then works on the ring alone.
    keeper_.beforeStep(centre && centre->isBuilt() ? centre : nullptr, ring, rest_.offsets,
                       stiffness_, damping_, dt);
}

void JellySprite::afterPhysicsStep(float) {
    if (!pointsReady()) return;
    followCentre();
    checkShape();
}

// Looks for a ring that is crossed, crushed or blown up, and restores it if it does not recover by
// itself.
void JellySprite::checkShape() {
    Vec2 c = centerWorld();
    std::vector<Vec2> ring;
    ring.reserve(ring_.size());
    for (auto& p : ring_) {
        auto* b = p.body.get();
        if (!b || b->isDestroyed()) return; // a point was taken away: nothing to keep in shape
        ring.push_back(b->position());
    }
    float area = RingShape::area(ring);
    // A poke may dent the ring past the centre; only crossed edges or a blown-up or crushed
    // area count as broken. A ring that is star-shaped round the centre cannot cross itself.
    bool sound = area > rest_.area * kMinAreaShare && area < rest_.area * kMaxAreaShare &&
                 (RingShape::isStarAround(c, ring) || RingShape::isSimple(ring));
    // One sound step clears the count, so a short tangle the springs undo is left alone. Bad steps
    // one to four change nothing; the fifth in a row triggers the reset.
    badSteps_ = sound ? 0 : badSteps_ + 1;
    if (badSteps_ < kBadStepsBeforeReset) return;
    badSteps_ = 0;
    ++recoveries_;
    Log::info("'{}': soft body out of shape; put back", gameObject().path());
    // Saved before placeRing() stops everything, then given to all points: the body travels on as
    // a whole, without the motion between points that tangled it.
    Vec2 v = centre_.body->velocity();
    placeRing(c, true);
    centre_.body->setVelocity(v);
    for (auto& p : ring_)
        p.body->setVelocity(v);
}

void JellySprite::setPointsActive(bool active) {
    if (auto o = centre_.object.lock()) o->setActive(active);
    for (auto& p : ring_)
        if (auto o = p.object.lock()) o->setActive(active);
}

// The springs are components on the ring objects and go with them; clearing springs_ only drops
// the records.
void JellySprite::destroyPoints() {
    if (auto o = centre_.object.lock()) GameObject::destroyImmediate(o.get());
    for (auto& p : ring_)
        if (auto o = p.object.lock()) GameObject::destroyImmediate(o.get());
    ring_.clear();
    springs_.clear();
}

} // namespace wm
