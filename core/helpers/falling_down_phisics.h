#pragma once
// An object hanging on a fixed joint (fruit on a branch) that can be let go and caught again.

#include "platform/objects/component.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/rigidbody2d.h"

namespace wm {

class FallingDownPhisics : public Component {
public:
    bool Fallen() const { return _fallen; }

    // Off the parent, and the joint's break force to 0 so the next physics step breaks it.
    void FallDown();
    // Back under the old parent, held where it is now by a new joint of the old break force.
    void StopFalling();

protected:
    void Start() override;

private:
    Ref<Rigidbody2D> _rigidbody;
    Ref<FixedJoint2D> _fixedJoint;
    float _startBreakForce = Joint2D::kUnbreakable;
    Ref<GameObject> _startParent;
    bool _fallen = false;
};

} // namespace wm
