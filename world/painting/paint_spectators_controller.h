#pragma once
// A spectator of the painting corner: it comes when a long stroke is painted in its colour,
// with hearts, and leaves when the stroke is wiped.

#include "platform/objects/component.h"
#include "platform/tasks/task.h"

namespace wm {

class Animator;
class ParticleSystem;

class PaintSpectatorsController : public Component {
public:
    bool IsInitialized() const { return _isInitialized; }

    Task<> Appear();
    Task<> Disappear();

protected:
    void Start() override;

private:
    Ref<ParticleSystem> _particleSystem;
    Ref<Animator> _animator;
    bool _isInitialized = false;
};

} // namespace wm
