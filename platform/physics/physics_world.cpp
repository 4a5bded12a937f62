/*
 * Keeps the lists of live bodies, colliders and joints and drives Box2D through each fixed step.
 * Components register with add() and leave with remove(); adding or changing one only queues it,
 * and flush() builds the queue when Box2D is not locked. fixedStep refilters, flushes, prepares,
 * steps and writes results back, and afterFixedStep then delivers the contacts gathered meanwhile.
 * The lists do not own the components, so each must be removed before it dies.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/contact_ledger.h"
#include "platform/physics/detail/box2d_callbacks.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/step_listener.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_RUNTIME_MODULE(PhysicsWorld, 100)

namespace {

// Set by the constructor. The destructor clears it only if it still names that world, so a newer
// one stays current.
PhysicsWorld* g_current = nullptr;

// Keeps the order of the rest and does nothing when the item is absent, which lets remove() call
// it on a pending list without checking.
template <class T>
void eraseOne(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Counts the ancestors: 0 for a root object, 2 for a grandchild.
int depthOf(const GameObject& o) {
    int d = 0;
    for (auto* p = o.parent(); p; p = p->parent())
        ++d;
    return d;
}

} // namespace

PhysicsWorld::PhysicsWorld(Runtime&)
    : contacts_(std::make_unique<ContactLedger>()),
      callbacks_(std::make_unique<detail::Box2DCallbacks>(*contacts_)) {
    auto& settings = PhysicsSettings::instance();
    Vec2 g = settings.gravity();
    world_ = new b2World(b2Vec2(g.x, g.y));
    world_->SetContactListener(callbacks_.get());
    world_->SetContactFilter(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    // The default definition gives a static body at the origin, with no fixtures here.
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    // The world starts with the present masks, so the first step has nothing to refilter.
    settingsRevision_ = settings.revision();
    g_current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now (the objects went first); cut any stragglers loose from Box2D.
    for (auto* b : bodies_)
        b->body_ = nullptr;
    for (auto* c : colliders_) {
        c->fixtures_.clear();
        c->holder_ = nullptr;
        c->target_ = nullptr;
    }
    for (auto* j : joints_)
        j->joint_ = nullptr;
    contacts_->clear();
    // Deleting the world frees its bodies, fixtures and joints, so the component pointers had to
    // be cleared above.
    delete world_.get();
    world_ = nullptr;
    if (g_current == this) g_current = nullptr;
}

detail::WorldHandle detail::box2dWorldOf(PhysicsWorld& world) {
    return world.box2d();
}

bool PhysicsWorld::insideWorld(Vec2 p) {
    return std::fabs(p.x) <= kWorldExtent && std::fabs(p.y) <= kWorldExtent; // false for NaN
}

PhysicsWorld* PhysicsWorld::current() {
    return g_current;
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log::warning("gravity ({}, {}) is not finite; unchanged", g.x, g.y);
        return;
    }
    world_->SetGravity({g.x, g.y});
}

bool PhysicsWorld::stepping() const {
    return world_->IsLocked();
}

void PhysicsWorld::fixedStep(float dt) {
    refilterIfSettingsChanged();
    flush();
    beforeStep(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    // Stored before afterStep so that code called from there already sees the length of this step.
    lastDt_ = dt;
    afterStep(dt);
    ++steps_;
}

void PhysicsWorld::afterFixedStep() {
    contacts_->deliver();
}

void PhysicsWorld::beforeStep(float dt) {
    // Walks a copy, since a listener may add or remove listeners while it is called.
    for (auto* l : std::vector(listeners_))
        l->beforePhysicsStep(dt);
    // Listeners may have queued new parts; this second flush gets them into the coming step.
    flush();
    if (bodiesUnsorted_) sortBodiesByDepth();
    for (auto* b : bodies_)
        b->beforeStep(dt);
    for (auto* c : colliders_)
        c->beforeStep();
    for (auto* j : std::vector(joints_))
        j->followScale();
}

void PhysicsWorld::afterStep(float dt) {
    breakJoints(dt);
    // A body thrown out of the world or turned to NaN goes back before anything reads it.
    for (auto* b : std::vector(bodies_))
        b->checkState();
    for (auto* b : bodies_)
        b->afterStep();
    contacts_->afterStep();
    for (auto* l : std::vector(listeners_))
        l->afterPhysicsStep(dt);
}

void PhysicsWorld::breakJoints(float dt) {
    float invDt = dt > 0 ? 1.0f / dt : 0.0f;
    // Joints are collected first and taken down afterwards, so the list is not changed while it is
    // walked. At a step of 0.02 s invDt is 50.
    broken_.clear();
    for (auto* j : joints_)
        if (j->checkBreak(invDt)) broken_.push_back(j);
    for (auto* j : broken_) {
        j->destroyJoint();
        j->broken_ = true;
        GameObject::destroy(j);
    }
    broken_.clear();
}

void PhysicsWorld::flush() {
    if (!world_ || world_->IsLocked()) return;
    // Building a body queues the colliders below it again, and a rebuild may queue more work in
    // turn. The limit of 8 rounds keeps this from going on forever; what is left waits for the
    // next flush.
    for (int round = 0; round < 8; ++round) {
        if (pendingBodies_.empty() && pendingColliders_.empty()) break;
        auto bodies = std::move(pendingBodies_);
        pendingBodies_.clear();
        for (auto* b : bodies) {
            // Cleared before building, so the component can be queued again from inside its own
            // build.
            b->queued_ = false;
            b->build();
        }
        auto colliders = std::move(pendingColliders_);
        pendingColliders_.clear();
        for (auto* c : colliders) {
            c->queued_ = false;
            c->rebuild();
        }
    }
    // Mass comes after the colliders because it is worked out from the fixtures they put on the
    // body.
    for (auto* b : bodies_)
        if (b->massDirty_) b->applyMass();
    auto joints = std::move(pendingJoints_);
    pendingJoints_.clear();
    for (auto* j : joints) {
        j->queued_ = false;
        // A joint that cannot be built yet goes into the emptied member list, not the one being
        // walked, so it gets one try per flush.
        if (!j->tryBuild()) queueBuild(*j);
    }
}

void PhysicsWorld::refilterIfSettingsChanged() {
    auto rev = PhysicsSettings::instance().revision();
    if (rev == settingsRevision_) return;
    settingsRevision_ = rev;
    // Box2D keeps filter decisions with existing contacts; Refilter makes it ask the contact
    // filter again.
    for (auto* c : colliders_)
        for (b2Fixture* f : c->fixtures_)
            f->Refilter();
}

void PhysicsWorld::sortBodiesByDepth() {
    for (auto* b : bodies_)
        b->depth_ = depthOf(b->gameObject());
    // A stable sort keeps bodies of equal depth in the order they were added, so runs repeat
    // alike.
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](auto* a, auto* b) { return a->depth_ < b->depth_; });
    bodiesUnsorted_ = false;
}

void PhysicsWorld::addStepListener(StepListener* l) {
    if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end())
        listeners_.push_back(l);
}

void PhysicsWorld::removeStepListener(StepListener* l) {
    eraseOne(listeners_, l);
}

void PhysicsWorld::add(Rigidbody2D& b) {
    bodies_.push_back(&b);
    bodiesUnsorted_ = true;
    queueBuild(b);
}

void PhysicsWorld::remove(Rigidbody2D& b) {
    eraseOne(bodies_, &b);
    eraseOne(pendingBodies_, &b);
    b.queued_ = false;
    b.destroyBody();
}

void PhysicsWorld::add(Collider2D& c) {
    colliders_.push_back(&c);
    c.registered_ = true;
    queueBuild(c);
}

void PhysicsWorld::remove(Collider2D& c) {
    eraseOne(colliders_, &c);
    eraseOne(pendingColliders_, &c);
    c.queued_ = false;
    c.registered_ = false;
    c.destroyFixtures();
}

void PhysicsWorld::add(Joint2D& j) {
    joints_.push_back(&j);
    queueBuild(j);
}

void PhysicsWorld::remove(Joint2D& j) {
    eraseOne(joints_, &j);
    eraseOne(pendingJoints_, &j);
    j.queued_ = false;
    j.destroyJoint();
}

void PhysicsWorld::queueBuild(Rigidbody2D& b) {
    if (b.queued_) return;
    b.queued_ = true;
    pendingBodies_.push_back(&b);
}

void PhysicsWorld::queueBuild(Collider2D& c) {
    // Unregistered colliders are turned away because reattachColliders may come across some that
    // are not part of the world.
    if (c.queued_ || !c.registered_) return;
    c.queued_ = true;
    pendingColliders_.push_back(&c);
}

void PhysicsWorld::queueBuild(Joint2D& j) {
    if (j.queued_) return;
    j.queued_ = true;
    pendingJoints_.push_back(&j);
}

void PhysicsWorld::reattachColliders(GameObject& root) {
    for (auto* c : root.getComponentsInChildren<Collider2D>(false))
        queueBuild(*c);
}

} // namespace wm
