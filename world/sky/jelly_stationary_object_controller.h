#pragma once
// A jelly rooted in the ground that bends towards the finger dragging it: the drag moves the
// target "Solver/SolverTarget" (a rigid body on a spring to its rest place, which the object's
// RootedJelly bends towards), within MaxDistance pixels of where the touch began. Letting go
// plays a sound; a tap also gives the target a sideways push.

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/physics/rigidbody2d.h"

namespace wm {

class TouchInfo;

class JellyStationaryObjectController : public Component {
public:
    float MaxDistance = 100; // pixels
    float BounceOnClickForce = 0;
    AudioClipRef SoundOnSwipe;

    bool hasTarget() const { return _solverTargetRigidBody.alive(); }
    // Bends the object from any swipe (a garden prop passes on swipes that began on it).
    void Move(TouchInfo& touchInfo);

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool BeganOnMe(const TouchInfo& touchInfo) const;
    Task<> PlaySwipeSound();

    Ref<Rigidbody2D> _solverTargetRigidBody;
    SoundManager _soundManager;
    Vec2 _touchPosition;
    Task<> _soundTask;
    bool _soundRemembered = false;
    int _touchSubscription = 0, _swipeSubscription = 0;
};

} // namespace wm
