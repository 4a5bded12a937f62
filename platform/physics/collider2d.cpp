/*
 * Builds the Box2D fixtures of a collider and keeps them in line with its transform. Geometry
 * setters mark the collider dirty and queue it with the physics world; rebuild then picks the body
 * to sit on, converts the local shapes to that body's coordinates and creates one fixture per
 * convex piece or circle. Before a step, the current placement is compared with the recorded one,
 * and either the static holder is moved or the shapes are rewritten in place, with a rebuild when
 * the pieces no longer match. Fixtures sit either on a rigid body (target_) or on a static body of
 * the collider's own (holder_).
 */
#include "platform/physics/collider2d.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/body_host.h"
#include "platform/physics/detail/box2d_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_check.h"
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>
#include <cmath>

namespace wm {

namespace {

constexpr float kMinRadius = 0.005f;     // world units
constexpr float kPlacementSlack = 1e-4f; // units and degrees: float noise, not a move

// Compares per axis; a NaN fails the comparison and so counts as a move.
bool near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) <= kPlacementSlack && std::fabs(a.y - b.y) <= kPlacementSlack;
}

struct Pose {
    Vec2 position;
    float rotation = 0; // degrees
};

Pose poseOf(const b2Body* b) {
    return {{b->GetPosition().x, b->GetPosition().y}, b->GetAngle() * kRadToDeg};
}

} // namespace

void Collider2D::OnEnable() {
    if (auto* w = PhysicsWorld::current()) w->add(*this);
}

void Collider2D::OnDisable() {
    if (auto* w = PhysicsWorld::current()) w->remove(*this);
}

// The flag is needed besides the queue: rebuild returns early for a built collider whose body is
// unchanged unless geometryDirty_ is set.
void Collider2D::markDirty() {
    geometryDirty_ = true;
    if (auto* w = PhysicsWorld::current()) w->queueBuild(*this);
}

// Needs a full rebuild, since both the sensor flag and the density of the fixtures depend on it.
void Collider2D::setTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    markDirty();
}

void Collider2D::setHitTestOnly(bool only) {
    if (only == hitTestOnly_) return;
    hitTestOnly_ = only;
    markDirty();
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    markDirty();
}

// Negative, NaN and infinite values are ignored and the old one stays. The value goes straight to
// the live fixtures, so no rebuild interrupts the contacts.
void Collider2D::setFriction(float f) {
    if (!(f >= 0) || !std::isfinite(f)) return;
    friction_ = f;
    for (b2Fixture* fx : fixtures_)
        fx->SetFriction(f);
}

void Collider2D::setBounciness(float b) {
    if (!(b >= 0) || !std::isfinite(b)) return;
    bounciness_ = b;
    for (b2Fixture* fx : fixtures_)
        fx->SetRestitution(b);
}

// Searches this object first, then its ancestors, and within an object takes components in order.
// A disabled Rigidbody2D, or a host whose body does not exist yet, does not end the search: a body
// higher up can still be chosen.
Rigidbody2D* Collider2D::resolveTarget() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) {
                if (rb->isActiveAndEnabled()) return rb;
                continue;
            }
            if (auto* host = dynamic_cast<BodyHost*>(c.get()); host && c->isActiveAndEnabled())
                if (auto* rb = host->hostedBody()) return rb;
        }
    }
    return nullptr;
}

void Collider2D::rebuild() {
    if (!registered_) return;
    Rigidbody2D* wanted = resolveTarget();
    bool built = !fixtures_.empty();
    // Keeps fixtures, and with them their contacts, when neither the body nor the geometry has
    // changed.
    if (built && wanted == target_ && !geometryDirty_) return;
    // Must come before target_ is assigned, because it clears target_ and holder_ and flags the
    // old body's mass.
    destroyFixtures();
    geometryDirty_ = false;
    layer_ = gameObject().layer();
    // The collider has no fixtures at this point, so the early return above cannot block the later
    // call even though geometryDirty_ is already cleared.
    if (wanted && !wanted->body_) return; // waits for its body, which asks for us again
    target_ = wanted;
    if (!target_) createHolder();
    // target_ or holder_ has to be settled before bodyShapes and placement run, as both read them
    // to choose the coordinate frame.
    b2Body* body = target_ ? target_->body_ : holder_;

    std::vector<BodyShape> shapes;
    auto problem = bodyShapes(shapes);
    if (!problem.empty()) {
        // Warns only when the text differs from the last refusal, so retrying the same bad data
        // does not repeat the message. A successful build clears the text, and the same problem
        // would then be reported again.
        if (problem != lastProblem_)
            Log::warning("{}: {} refused: {}; it is left inert", gameObject().dataOrigin(),
                         typeName(), problem);
        lastProblem_ = problem;
        inert_ = true;
        // Also removes the holder body that may have been created just above.
        destroyFixtures();
        return;
    }
    inert_ = false;
    lastProblem_.clear();
    for (auto& s : shapes) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2FixtureDef def;
        if (s.circle) {
            circle.m_p.Set(s.center.x, s.center.y);
            circle.m_radius = s.radius;
            def.shape = &circle;
        } else {
            std::vector<b2Vec2> pts;
            for (auto& p : s.points)
                pts.push_back({p.x, p.y});
            polygon.Set(pts.data(), int(pts.size()));
            def.shape = &polygon;
        }
        bool sensor = isTrigger_ || hitTestOnly_;
        // Zero density keeps triggers and touch areas from adding mass to the body that carries
        // them.
        def.density = sensor ? 0.0f : 1.0f;
        def.friction = friction_;
        def.restitution = bounciness_;
        def.isSensor = sensor;
        // Leads from a bare Box2D fixture back to its collider.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        // CreateFixture clones the shape, so the locals may go out of scope after each pass.
        fixtures_.push_back(body->CreateFixture(&def));
    }
    // The baseline that beforeStep measures later moves and scale changes against.
    placed_ = placement();
    if (target_) target_->massDirty_ = true;
}

void Collider2D::createHolder() {
    auto* w = PhysicsWorld::current();
    if (!w || holder_) return;
    Vec2 p = transform().position().xy();
    float r = transform().rotation();
    // Box2D needs finite numbers for a body, so a broken transform puts the holder at the origin;
    // bodyShapes examines the transform itself afterwards.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(r)) {
        p = {};
        r = 0;
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = r * kDegToRad;
    holder_ = w->box2d()->CreateBody(&def);
}

// Empties the members before touching Box2D, so a call-back made during the destruction finds no
// fixtures and fixturesGone returns without queueing a rebuild. Without a current physics world
// the pointers are only forgotten.
void Collider2D::destroyFixtures() {
    auto* w = PhysicsWorld::current();
    auto fixtures = std::move(fixtures_);
    fixtures_.clear();
    b2Body* holder = holder_;
    holder_ = nullptr;
    // Flagged while target_ is still known; the next line drops it.
    if (target_) target_->massDirty_ = true;
    target_ = nullptr;
    if (!w) return;
    if (holder) {
        w->box2d()->DestroyBody(holder); // takes our fixtures with it
        return;
    }
    for (b2Fixture* f : fixtures)
        f->GetBody()->DestroyFixture(f);
}

// The fixtures are already freed along with their body, so the pointers are dropped without
// destroying anything, and the collider is queued to look for a body again.
void Collider2D::fixturesGone() {
    if (fixtures_.empty()) return;
    fixtures_.clear();
    target_ = nullptr;
    if (auto* w = PhysicsWorld::current()) w->queueBuild(*this);
}

// On the body's own object only the scale can differ, so position and rotation stay zero. A static
// collider gives its world pose. A child gives its pose relative to the body: with the body at
// (10, 0) turned 90 degrees and the child at (10, 2), the difference (0, 2) turned back by 90
// degrees gives (2, 0).
Collider2D::Placement Collider2D::placement() const {
    Placement p;
    p.scale = transform().lossyScale();
    if (target_ && &target_->gameObject() == &gameObject()) return p;
    Vec2 world = transform().position().xy();
    float rot = transform().rotation();
    if (!target_) {
        p.position = world;
        p.rotation = rot;
        return p;
    }
    Pose body = poseOf(target_->body_);
    p.position = rotateDegrees(world - body.position, -body.rotation);
    p.rotation = rot - body.rotation;
    return p;
}

// Stops at the first problem and returns its text, so one bad piece refuses the whole collider;
// `out` may then be partly filled and must not be used.
std::string Collider2D::bodyShapes(std::vector<BodyShape>& out) const {
    std::vector<LocalShape> local;
    if (auto problem = localShapes(local); !problem.empty()) return problem;
    b2Body* body = target_ ? target_->body_ : holder_;
    Pose bp = body ? poseOf(body) : Pose{};
    const Transform& tr = transform();
    if (Vec2 at = tr.position().xy(); !PhysicsWorld::insideWorld(at))
        return fmt::format("its position ({}, {}) is outside the world (+-{} units)", at.x, at.y,
                           PhysicsWorld::kWorldExtent);
    auto toBody = [&](Vec2 l) {
        return rotateDegrees(tr.transformPoint(l) - bp.position, -bp.rotation);
    };
    Vec2 s = tr.lossyScale();
    // A circle cannot be stretched, so the larger absolute scale axis wins: radius 0.5 at scale
    // (2, -3) becomes 1.5.
    float radiusScale = std::max(std::fabs(s.x), std::fabs(s.y));
    for (auto& ls : local) {
        if (ls.circle) {
            BodyShape b{true, toBody(ls.center), ls.radius * radiusScale, {}};
            // The negated comparison also refuses a NaN radius. Radius 0.5 at scale 0.001 gives
            // 0.0005, below the minimum of 0.005.
            if (!std::isfinite(b.center.x) || !std::isfinite(b.center.y) ||
                !(b.radius >= kMinRadius))
                return fmt::format("circle radius {} is too small", b.radius);
            if (!PhysicsWorld::insideWorld(b.center) || !(b.radius <= PhysicsWorld::kWorldExtent))
                return fmt::format("circle radius {} is larger than the world", b.radius);
            out.push_back(std::move(b));
            continue;
        }
        std::vector<Vec2> pts;
        for (auto& p : ls.points)
            pts.push_back(toBody(p));
        // Points that are not finite skip this test and go on to the polygon check.
        for (Vec2 p : pts)
            if (std::isfinite(p.x) && std::isfinite(p.y) && !PhysicsWorld::insideWorld(p))
                return fmt::format("a point ({}, {}) lies outside the world (+-{} units)", p.x, p.y,
                                   PhysicsWorld::kWorldExtent);
        if (auto problem = PolygonCheck::problem(pts); !problem.empty()) return problem;
        // A mirroring scale such as (-1, 1) reverses the winding of the points, so it is restored
        // before splitting. One local polygon can yield several pieces, hence several fixtures.
        PolygonCheck::makeCounterClockwise(pts);
        for (auto& piece : PolygonCheck::split(pts))
            out.push_back({false, {}, 0, std::move(piece)});
    }
    if (out.empty()) return "no shape";
    return {};
}

void Collider2D::beforeStep() {
    // A pending rebuild reads layer and placement afresh, so nothing is compared here.
    if (queued_) return;
    // Refilter makes Box2D check existing contacts against the filter again; without it they would
    // outlive the layer change.
    if (int l = gameObject().layer(); l != layer_) {
        layer_ = l;
        for (b2Fixture* f : fixtures_)
            f->Refilter();
    }
    if (fixtures_.empty()) return;
    Placement now = placement();
    // A static collider moves by moving its holder, which leaves the shapes untouched. A transform
    // that is not finite leaves the holder where it was.
    if (holder_ && (now.position != placed_.position || now.rotation != placed_.rotation)) {
        if (std::isfinite(now.position.x) && std::isfinite(now.position.y) &&
            std::isfinite(now.rotation))
            holder_->SetTransform({now.position.x, now.position.y}, now.rotation * kDegToRad);
        placed_.position = now.position;
        placed_.rotation = now.rotation;
    }
    // On a rigid body the relative pose is recomputed from floats, so tiny differences are
    // ignored: 0.00005 is noise, 0.01 a move. placed_ is not updated for ignored ones, so slow
    // drift adds up until it counts.
    bool moved = !holder_ && (!near(now.position, placed_.position) ||
                              std::fabs(now.rotation - placed_.rotation) > kPlacementSlack);
    if (moved || now.scale != placed_.scale) {
        placed_ = now;
        updateInPlace();
    }
}

bool Collider2D::updateInPlace() {
    std::vector<BodyShape> shapes;
    auto problem = bodyShapes(shapes);
    // A refused shape or another number of pieces cannot be written over the old fixtures; they
    // stay as they are until the queued rebuild replaces them.
    if (!problem.empty() || shapes.size() != fixtures_.size()) {
        markDirty();
        return false;
    }
    // Same pieces, new numbers: the contacts stay, so no exit and enter for a squash.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        b2Shape* shape = fixtures_[i]->GetShape();
        bool isCircle = shape->GetType() == b2Shape::e_circle;
        if (isCircle != shapes[i].circle) {
            markDirty();
            return false;
        }
        if (isCircle) {
            auto* c = static_cast<b2CircleShape*>(shape);
            c->m_p.Set(shapes[i].center.x, shapes[i].center.y);
            c->m_radius = shapes[i].radius;
        } else {
            std::vector<b2Vec2> pts;
            for (auto& p : shapes[i].points)
                pts.push_back({p.x, p.y});
            static_cast<b2PolygonShape*>(shape)->Set(pts.data(), int(pts.size()));
        }
    }
    // There is at least one fixture: bodyShapes refuses an empty result and the counts were found
    // equal. They all share one body.
    b2Body* body = fixtures_.front()->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle()); // refreshes the broad phase
    if (target_) target_->massDirty_ = true;
    return true;
}

Rect Collider2D::bounds() const {
    bool any = false;
    Rect r;
    auto grow = [&](Vec2 lo, Vec2 hi) {
        // The first box replaces the default Rect instead of merging with it, which would pull the
        // origin into the bounds.
        if (!any) {
            r = {lo, hi};
            any = true;
            return;
        }
        r.min = {std::min(r.min.x, lo.x), std::min(r.min.y, lo.y)};
        r.max = {std::max(r.max.x, hi.x), std::max(r.max.y, hi.y)};
    };
    for (b2Fixture* f : fixtures_) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        // Box2D pads polygons with a skin; the bounds are those of the shape itself.
        float skin =
            f->GetShape()->GetType() == b2Shape::e_polygon ? f->GetShape()->m_radius : 0.0f;
        grow({box.lowerBound.x + skin, box.lowerBound.y + skin},
             {box.upperBound.x - skin, box.upperBound.y - skin});
    }
    if (any) return r;
    // Not in the world: the shape as the transform places it.
    std::vector<LocalShape> local;
    // Refused data gives a box of zero size at the object's position.
    if (!localShapes(local).empty())
        return {transform().position().xy(), transform().position().xy()};
    Vec2 s = transform().lossyScale();
    float rs = std::max(std::fabs(s.x), std::fabs(s.y));
    for (auto& ls : local) {
        if (ls.circle) {
            Vec2 c = transform().transformPoint(ls.center);
            Vec2 e{ls.radius * rs, ls.radius * rs};
            grow(c - e, c + e);
        } else {
            for (auto& p : ls.points) {
                Vec2 w = transform().transformPoint(p);
                grow(w, w);
            }
        }
    }
    return r;
}

// False without fixtures, as for an inert collider.
bool Collider2D::overlapPoint(Vec2 world) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({world.x, world.y})) return true;
    return false;
}

} // namespace wm
