/*
 * Answers point and ray queries with colliders instead of Box2D fixtures. Box2D reports candidates
 * through a callback object; the results are then filtered by layer, reduced to one entry per
 * collider and sorted, so their order does not depend on Box2D's tree. A ray query starts with a
 * point query at its origin. Gravity is read from the world, or from the settings when there is
 * none.
 */
#include "platform/physics/physics2d.h"

#include "platform/physics/collider2d.h"
#include "platform/physics/detail/box2d_types.h"
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>

namespace wm {

namespace {

constexpr float kLongestRay = 1e5f; // world units; "unlimited" rays stop here

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

bool inMask(const Collider2D* c, std::uint32_t mask) {
    // Bit n stands for layer n, so layer 3 passes a mask of 8. The layer must lie in 0 to 31 for
    // the shift to be defined.
    return c && ((mask >> unsigned(c->layer())) & 1u);
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

PhysicsWorld* readyWorld() {
    auto* w = PhysicsWorld::current();
    if (w) w->flush();
    return w;
}

struct PointQuery : b2QueryCallback {
    b2Vec2 point;
    std::uint32_t mask;
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* f) override {
        auto* c = colliderOf(f);
        // The box search yields fixtures whose bounds are near, so the exact shape is tested too.
        // A collider with several pieces may be met more than once and is listed once.
        if (inMask(c, mask) && f->TestPoint(point) &&
            std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        // True keeps the search going.
        return true;
    }
};

struct RayQuery : b2RayCastCallback {
    std::uint32_t mask;
    float length;
    std::vector<RaycastHit2D> hits;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        auto* c = colliderOf(f);
        if (inMask(c, mask))
            hits.push_back({c, {p.x, p.y}, {n.x, n.y}, fraction * length, fraction});
        return 1.0f; // every hit, not only the nearest
    }
};

} // namespace

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, std::uint32_t layerMask) {
    auto* w = readyWorld();
    if (!w || !finite(point)) return {};
    PointQuery q;
    q.point.Set(point.x, point.y);
    q.mask = layerMask;
    b2AABB box;
    box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
    box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
    w->box2d()->QueryAABB(&q, box);
    std::sort(q.found.begin(), q.found.end(),
              [](auto* a, auto* b) { return a->instanceId() < b->instanceId(); });
    return std::move(q.found);
}

Collider2D* Physics2D::overlapPoint(Vec2 point, std::uint32_t layerMask) {
    auto all = overlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                std::uint32_t layerMask) {
    std::vector<RaycastHit2D> hits;
    // Box2D's ray cast does not report a solid shape that the ray starts inside, so these are
    // added first, with distance 0 and no normal.
    for (auto* c : overlapPointAll(origin, layerMask))
        hits.push_back({c, origin, {}, 0, 0});
    // overlapPointAll() has already flushed the world, so it is not done again here.
    auto* w = PhysicsWorld::current();
    // The negated comparison also catches a NaN distance. A direction too short to normalise
    // leaves just the overlaps at the origin.
    if (!w || !finite(origin) || !finite(direction) || direction.lengthSquared() < 1e-12f ||
        !(distance > 0))
        return hits;
    float length = std::min(distance, kLongestRay);
    Vec2 end = origin + direction.normalized() * length;
    RayQuery q;
    q.mask = layerMask;
    q.length = length;
    w->box2d()->RayCast(&q, {origin.x, origin.y}, {end.x, end.y});
    // Nearest first, with the instance id deciding ties.
    std::sort(q.hits.begin(), q.hits.end(), [](auto& a, auto& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction
                                        : a.collider->instanceId() < b.collider->instanceId();
    });
    // Since the hits are sorted, the first one per collider is its nearest: A at 0.2, B at 0.5 and
    // A at 0.7 leave A at 0.2 and B at 0.5.
    for (auto& h : q.hits) {
        bool seen = std::any_of(hits.begin(), hits.end(),
                                [&](auto& o) { return o.collider == h.collider; });
        if (!seen) hits.push_back(h);
    }
    return hits;
}

Vec2 Physics2D::gravity() {
    auto* w = PhysicsWorld::current();
    return w ? w->gravity() : PhysicsSettings::instance().gravity();
}

void Physics2D::setGravity(Vec2 g) {
    // Without a world the call has no effect, and the settings stay as they are.
    if (auto* w = PhysicsWorld::current()) w->setGravity(g);
}

} // namespace wm
