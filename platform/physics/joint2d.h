#pragma once
// Base of the 2D joints. A joint sits on an object with a Rigidbody2D and ties it to
// `connectedBody`, or to a fixed point of the world when there is none. Anchors are in local
// units of their object (the connected anchor in world units when tied to the world).
// A joint whose reaction passes its break force or torque in a step breaks after that step: it
// leaves the world at once and its component is destroyed at the end of the frame.
// A body whose scale changes (a vehicle turned round by negating its x scale) has its joints
// built again before the next step, with the anchors where the new scale puts them.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/physics/box2d_handle.h"
#include "platform/physics/rigidbody2d.h"

#include <limits>
#include <string>

namespace wm {

namespace detail {
class Box2DCallbacks;
}

class Joint2D : public Component {
public:
    static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool collide);

    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 local);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    // Switching it on places the connected anchor under this anchor at once.
    void setAutoConfigureConnectedAnchor(bool on);

    float breakForce() const { return breakForce_; } // newtons
    void setBreakForce(float force);
    float breakTorque() const { return breakTorque_; } // newton-metres
    void setBreakTorque(float torque);

    // The force and torque the joint applied in the last step.
    Vec2 reactionForce() const;
    float reactionTorque() const;
    bool isBroken() const { return broken_; }
    bool isBuilt() const { return joint_ != nullptr; }

    template <class Builder>
    static void describe(Builder& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void markDirty();
    // Creates the Box2D joint between the two bodies (b is the world's ground when unconnected).
    // Anchors come in each body's local coordinates.
    virtual detail::JointHandle createJoint(detail::WorldHandle world, detail::BodyHandle a,
                                            detail::BodyHandle b, Vec2 localAnchorA,
                                            Vec2 localAnchorB) = 0;
    // Masses changed: stiffness that depends on them is worked out again.
    virtual void retune() {}
    // Why the joint's settings cannot make a joint (a negative length, say); empty when they can.
    virtual std::string badValue() const;
    // "<what> <v> is negative" when v is below 0 or NaN, else empty.
    static std::string negative(const char* what, float v);
    detail::JointHandle box2dJoint() const { return joint_; }
    // The attached body is mirrored (an odd number of negative scale axes): directions fixed in
    // its frame, like a suspension axis, mirror with it.
    bool mirrored() const;
    // World position of the two anchors as they are now.
    Vec2 worldAnchor() const;
    Vec2 worldConnectedAnchor() const;

private:
    friend class PhysicsWorld;
    friend class detail::Box2DCallbacks;
    friend class Rigidbody2D;

    bool tryBuild();
    // Before each step: rebuilds when a body's scale is no longer the one built with.
    void followScale();
    Vec2 attachedScale() const;
    Vec2 connectedScale() const;
    void destroyJoint();
    void jointGone(); // Box2D destroyed it with a body
    bool checkBreak(float invDt);
    void configureConnectedAnchor();
    void warnOnce(const std::string& problem);

    Ref<Rigidbody2D> connectedBody_;
    bool wasConnected_ = false; // a connected body was given (it may since have died)
    bool enableCollision_ = false;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigureConnectedAnchor_ = true;
    float breakForce_ = kUnbreakable;
    float breakTorque_ = kUnbreakable;

    detail::JointHandle joint_;
    Vec2 builtScaleA_{1, 1}, builtScaleB_{1, 1};
    bool broken_ = false;
    bool queued_ = false;
    bool registered_ = false;
    bool warned_ = false;
};

template <class Builder>
void Joint2D::describe(Builder& t) {
    t.field("connectedBody", &Joint2D::connectedBody_);
    t.field("enableCollision", &Joint2D::enableCollision_);
    t.field("anchor", &Joint2D::anchor_);
    t.field("connectedAnchor", &Joint2D::connectedAnchor_);
    t.field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor_);
    t.field("breakForce", &Joint2D::breakForce_);
    t.field("breakTorque", &Joint2D::breakTorque_);
}

} // namespace wm
