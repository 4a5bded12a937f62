#pragma once
// The windmill's blades, turning on their pivot: a tap gives them a push of Torque, a flick one
// scaled by its length (a flick across the whole screen is ten times a tap), and as they slow
// down they click, further and further apart.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "platform/physics/rigidbody2d.h"

namespace wm {

class MillController : public Component {
public:
    AudioClipRef MillSound;
    AudioClipRef SoundOnSwipe;
    int Torque = 50;

    // The torque a finished touch gives: Torque for a tap, scaled by the path of a swipe.
    float torqueFor(const TouchInfo& touchInfo) const;
    int clickRoutines() const { return _clickRoutines; }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> clickWhileSpinning();

    Ref<Rigidbody2D> _rigidBody;
    SoundManager _soundManager;
    int _clickRoutines = 0;
    int _touchSubscription = 0;
    int _swipeSubscription = 0;
};

// Whether a wheel turning at `speed` (degrees per second) clicks, the last click having come at
// `lastClickSpeed` (-1: none yet). Fast wheels click after a larger slow-down.
bool millClicks(float speed, float lastClickSpeed);

} // namespace wm
