#pragma once
// A 2D rigid body. Who wins between body and transform: after every physics step the body writes
// its pose into the transform; a transform moved by anyone else since then teleports the body at
// the next step (velocity kept). movePosition() instead travels there during the next step.
// Units: world units, seconds, degrees (counter-clockwise), kilograms.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/physics/box2d_handle.h"

#include <optional>
#include <string>

namespace wm {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    float mass() const { return mass_; }
    void setMass(float kilograms);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float drag() const { return drag_; } // linear damping, 1/s
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);

    Vec2 velocity() const;
    void setVelocity(Vec2 unitsPerSecond);
    float angularVelocity() const; // degrees per second
    void setAngularVelocity(float degreesPerSecond);

    // The body's pose; setting it teleports body and transform at once.
    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;
    void setRotation(float degrees);

    // Travels to the target during the next physics step, untouched by gravity and drag for that
    // step, and as if very heavy: joints and other bodies hardly turn it aside, fixed shapes still
    // stop it. The last call before the step wins. A dynamic body keeps the velocity of the move
    // afterwards (a drag that lets go flings); a kinematic one gets its old velocity back. A step
    // covers at most 1.5 units of a move; the rest is left (drags move again every frame).
    void movePosition(Vec2 world);
    // The same move without the weight: joints and contacts bend it as they would any motion.
    void guideTo(Vec2 world);
    void moveRotation(float degrees);
    bool hasPendingMove() const { return pendingMove_.has_value(); }
    std::optional<Vec2> pendingMoveTarget() const { return pendingMove_; }

    // Force: newtons, spread over the next step. Impulse: newton-seconds, applied now.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force); // newton-metres

    bool isAwake() const;
    void wakeUp();
    // True once the body exists in the physics world (enabled, active, first flush done).
    bool isBuilt() const { return body_ != nullptr; }

    template <class Builder>
    static void describe(Builder& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;

    void build();
    void ensureBuilt(); // calls that act on the body make it exist first
    void destroyBody();
    void applyMass();
    void applySettings();
    void beforeStep(float dt);
    void afterStep();
    void storeSyncedPose();
    void checkState(); // after a step: put back (or remove) a stray body
    void warnOnce(const std::string& problem);
    bool finiteOrWarn(Vec2 v, const char* what) const;
    detail::BodyHandle box2dBody() const { return body_; }

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vec2 initialVelocity_;
    float initialAngularVelocity_ = 0;

    detail::BodyHandle body_;
    Vec2 syncedPosition_;
    float syncedRotation_ = 0;
    std::optional<Vec2> pendingMove_;
    bool pendingMoveHeavy_ = true;
    std::optional<float> pendingRotation_;
    bool moving_ = false; // a move is being applied in this step
    bool heavyMove_ = false;
    struct SavedMass {
        float mass = 0, centerX = 0, centerY = 0, inertia = 0;
    };
    SavedMass massBeforeMove_;
    Vec2 velocityBeforeMove_;
    float angularVelocityBeforeMove_ = 0;
    Vec2 pendingForce_; // forces given before the body existed
    float pendingTorque_ = 0;
    bool massDirty_ = false;
    bool queued_ = false;
    bool refused_ = false; // its data cannot make a body: it stays inert
    bool warned_ = false;  // about a stray pose; once per body
    int strays_ = 0;
    int depth_ = 0; // hierarchy depth, so parents write their pose before children
};

} // namespace wm
