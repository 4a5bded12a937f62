#pragma once
// The physics module: one Box2D world per run, stepped in every fixed step of 0.02 s.
//
// A step: build what was added or changed (bodies, then colliders, then joints); bodies whose
// transform was moved by game code teleport; pending moves become velocities; the soft bodies
// get their turn; Box2D steps; joints that pulled too hard break; bodies write their pose back
// into their transforms, parents before children. Contacts reported from inside Box2D are only
// written down (ContactLedger) and reach the components in afterFixedStep.

#include "platform/core/math.h"
#include "platform/physics/box2d_handle.h"
#include "platform/runtime/runtime.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace wm {

class Collider2D;
class ContactLedger;
class Joint2D;
class JellySprite;
class Rigidbody2D;
class StepListener;

class PhysicsWorld;
namespace detail {
class Box2DCallbacks;
// The Box2D world under the physics module (detail/box2d_types.h says what it is), for the
// benchmarks' baselines that copy it into a bare Box2D world.
WorldHandle box2dWorldOf(PhysicsWorld& world);
} // namespace detail

class PhysicsWorld : public FrameSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // Bodies and shapes stay within this many units of the origin (the screen spans about 20):
    // past it floats lose the precision contacts need, and Box2D's sums overflow to NaN.
    static constexpr float kWorldExtent = 100000;
    static bool insideWorld(Vec2 point);

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    // The physics world of the running game, or null.
    static PhysicsWorld* current();

    void fixedStep(float dt) override;
    void afterFixedStep() override;

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);
    std::int64_t stepCount() const { return steps_; }
    // Length of the last step in seconds (reaction forces are measured over it).
    float lastStepSeconds() const { return lastDt_; }

    // Builds what was added or changed since the last step. Runs before every step and query;
    // does nothing while Box2D is stepping.
    void flush();

    void addStepListener(StepListener* listener);
    void removeStepListener(StepListener* listener);

    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t jointCount() const { return joints_.size(); }
    ContactLedger& contacts() { return *contacts_; }

    bool stepping() const;

private:
    // The wiring of the physics components.
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Joint2D;
    friend class Physics2D;
    friend class JellySprite; // lends its centre body to colliders
    friend detail::WorldHandle detail::box2dWorldOf(PhysicsWorld& world);

    detail::WorldHandle box2d() const { return world_; }
    detail::BodyHandle ground() const { return ground_; }
    void add(Rigidbody2D& body);
    void remove(Rigidbody2D& body);
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    void add(Joint2D& joint);
    void remove(Joint2D& joint);
    void queueBuild(Rigidbody2D& body);
    void queueBuild(Collider2D& collider);
    void queueBuild(Joint2D& joint);
    // Colliders on the object and below it look for their body again.
    void reattachColliders(GameObject& root);

    void refilterIfSettingsChanged();
    void beforeStep(float dt);
    void afterStep(float dt);
    void breakJoints(float dt);
    void sortBodiesByDepth();

    std::unique_ptr<ContactLedger> contacts_;
    std::unique_ptr<detail::Box2DCallbacks> callbacks_;
    detail::WorldHandle world_; // owned
    detail::BodyHandle ground_;

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<Rigidbody2D*> pendingBodies_;
    std::vector<Collider2D*> pendingColliders_;
    std::vector<Joint2D*> pendingJoints_;
    std::vector<Joint2D*> broken_;
    std::vector<StepListener*> listeners_;
    std::uint64_t settingsRevision_ = 0;
    std::int64_t steps_ = 0;
    float lastDt_ = 0.02f;
    bool bodiesUnsorted_ = false;
};

} // namespace wm
