#pragma once
// Base of the 2D colliders. A collider joins the nearest Rigidbody2D on its object or above it
// (or a body lent by a BodyHost, such as the soft body's centre); without one it is static and
// moves only when its transform is moved. Bad shapes (NaN, zero or negative sizes, polygons that
// are not convex) are refused with a warning naming the object, and the collider stays inert.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/physics/box2d_handle.h"

#include <string>
#include <vector>

namespace wm {

class Rigidbody2D;
namespace detail {
class Box2DCallbacks;
}

class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);
    Vec2 offset() const { return offset_; } // local units
    void setOffset(Vec2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    // Found by hit tests only: no contacts, no call-backs, no mass (a touch area).
    bool hitTestOnly() const { return hitTestOnly_; }
    void setHitTestOnly(bool only);

    // The body this collider moves with; null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return target_; }
    // World-space box around the shape, also while the collider is not in the world.
    Rect bounds() const;
    bool overlapPoint(Vec2 world) const;
    // Refused data: the collider takes no part in physics or hit tests.
    bool isInert() const { return inert_; }
    // Physics layer as the physics world last read it from the object.
    int layer() const { return layer_; }

    template <class Builder>
    static void describe(Builder& t);

    // A convex piece or a circle in the collider's local space, offset included.
    struct LocalShape {
        bool circle = false;
        Vec2 center;
        float radius = 0;
        std::vector<Vec2> points;
    };

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Geometry changed through a setter: rebuilt before the next step or query.
    void markDirty();
    // Fills `out`; returns an explanation of the problem when the data cannot make a shape.
    virtual std::string localShapes(std::vector<LocalShape>& out) const = 0;

private:
    friend class PhysicsWorld;
    friend class detail::Box2DCallbacks;

    struct BodyShape { // a piece in the coordinates of the body it sits on
        bool circle = false;
        Vec2 center;
        float radius = 0;
        std::vector<Vec2> points;
    };
    struct Placement { // where the collider sits relative to its body
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };

    Rigidbody2D* resolveTarget() const;
    void rebuild();
    void destroyFixtures();
    void createHolder();
    std::string bodyShapes(std::vector<BodyShape>& out) const;
    Placement placement() const;
    bool updateInPlace();
    void beforeStep();
    void fixturesGone(); // Box2D destroyed them with their body

    bool isTrigger_ = false;
    bool hitTestOnly_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;

    Rigidbody2D* target_ = nullptr;
    detail::BodyHandle holder_; // own static body when no rigid body carries us
    std::vector<detail::FixtureHandle> fixtures_;
    Placement placed_;
    int layer_ = 0;
    bool inert_ = false;
    bool queued_ = false;
    bool registered_ = false;
    bool geometryDirty_ = false;
    std::string lastProblem_;
};

template <class Builder>
void Collider2D::describe(Builder& t) {
    t.field("isTrigger", &Collider2D::isTrigger_);
    t.field("offset", &Collider2D::offset_);
    t.field("friction", &Collider2D::friction_);
    t.field("bounciness", &Collider2D::bounciness_);
    t.field("hitTestOnly", &Collider2D::hitTestOnly_);
}

} // namespace wm
