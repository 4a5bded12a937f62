/*
 * Lets a hanging object go and hangs it up again. Start() records the parent and the joint's break
 * force, which StopFalling() needs to restore both, so it must have run first.
 */
#include "core/helpers/falling_down_phisics.h"

#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT_NO_FIELDS(FallingDownPhisics)

void FallingDownPhisics::Start() {
    _rigidbody = gameObject().getComponent<Rigidbody2D>();
    _fixedJoint = gameObject().getComponent<FixedJoint2D>();
    // Saved now because FallDown() overwrites it with 0; without a joint the unbreakable default
    // stays.
    if (auto joint = _fixedJoint.lock()) _startBreakForce = joint->breakForce();
    _startParent = gameObject().parent();
}

void FallingDownPhisics::FallDown() {
    _fallen = true;
    transform().setParent(nullptr);
    if (auto joint = _fixedJoint.lock(); joint && !joint->isDestroyed()) joint->setBreakForce(0);
}

void FallingDownPhisics::StopFalling() {
    _fallen = false;
    // A parent destroyed meanwhile is skipped, and the object is then held without one.
    if (auto parent = _startParent.lock(); parent && !parent->isDestroyed())
        transform().setParent(&parent->transform());
    auto* joint = gameObject().addComponent<FixedJoint2D>();
    joint->setBreakForce(_startBreakForce);
    _fixedJoint = joint;
}

} // namespace wm
