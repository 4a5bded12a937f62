#pragma once
// Engine parts that must act right before and right after each physics step (the soft body keeps
// its owner's transform on its centre). Game code uses FixedUpdate and the contact call-backs.

namespace wm {

class StepListener {
public:
    virtual ~StepListener() = default;
    virtual void beforePhysicsStep(float /*dt*/) {}
    virtual void afterPhysicsStep(float /*dt*/) {}
};

} // namespace wm
