/*
 * Turns Box2D's callbacks into calls on the platform's own objects, which it finds through the
 * user data pointers of fixtures and joints. Contact begins and ends both go to the ledger with
 * the same trigger test. The filter decides beforehand whether two fixtures may meet, and the
 * goodbyes let wrappers drop handles that Box2D is about to free.
 */
#include "platform/physics/detail/box2d_callbacks.h"

#include "platform/physics/collider2d.h"
#include "platform/physics/contact_ledger.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics_settings.h"
#include "platform/physics/physics_world.h"

namespace wm::detail {

namespace {

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

ContactLedger::Touch touchOf(b2Contact* contact) {
    ContactLedger::Touch touch;
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    int n = contact->GetManifold()->pointCount;
    b2Body* a = contact->GetFixtureA()->GetBody();
    b2Body* b = contact->GetFixtureB()->GetBody();
    // Without manifold points m.points is not filled in, so the velocities are then compared at
    // body A's centre of mass.
    b2Vec2 at = n > 0 ? m.points[0] : a->GetWorldCenter();
    // Taken at the contact point so that spin counts. Without spin, a at (2, 0) and b at (-1, 0)
    // give (-3, 0).
    b2Vec2 rel = b->GetLinearVelocityFromWorldPoint(at) - a->GetLinearVelocityFromWorldPoint(at);
    touch.relativeVelocity = {rel.x, rel.y};
    for (int i = 0; i < n; ++i)
        touch.points.push_back(
            {{m.points[i].x, m.points[i].y}, {m.normal.x, m.normal.y}, m.separations[i]});
    return touch;
}

} // namespace

void Box2DCallbacks::BeginContact(b2Contact* contact) {
    auto* fa = contact->GetFixtureA();
    auto* fb = contact->GetFixtureB();
    auto* a = colliderOf(fa);
    auto* b = colliderOf(fb);
    if (!a || !b) return;
    bool trigger = fa->IsSensor() || fb->IsSensor();
    // Sensors produce no manifold, so a trigger is recorded with an empty touch.
    ledger_.begin(*a, *b, trigger, trigger ? ContactLedger::Touch{} : touchOf(contact));
}

void Box2DCallbacks::EndContact(b2Contact* contact) {
    auto* fa = contact->GetFixtureA();
    auto* fb = contact->GetFixtureB();
    auto* a = colliderOf(fa);
    auto* b = colliderOf(fb);
    if (!a || !b) return;
    ledger_.end(*a, *b, fa->IsSensor() || fb->IsSensor());
}

bool Box2DCallbacks::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    auto* a = colliderOf(fa);
    auto* b = colliderOf(fb);
    if (!a || !b) return true;
    // Refusing the pair here means no contact is made, so such colliders raise no trigger events
    // either.
    if (a->hitTestOnly() || b->hitTestOnly()) return false;
    return PhysicsSettings::instance().layersCollide(a->layer(), b->layer());
}

void Box2DCallbacks::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->jointGone();
}

void Box2DCallbacks::SayGoodbye(b2Fixture* fixture) {
    if (auto* c = colliderOf(fixture)) c->fixturesGone();
}

} // namespace wm::detail
