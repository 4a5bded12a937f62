#pragma once
// What a soft character feels like under a finger, beyond the reactions its controller plays on
// release: a finger resting on it presses it flat at once (only the drawing; the bodies are left
// to the physics and the controller's rules), and landing from a fling or bumping into another
// character makes a soft squish as loud as the impact. Every soft character with a face gets one.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"

#include <vector>

namespace wm {

class JellySprite;

class JellyTouchFeel : public Component {
public:
    float PressAmount = 0.12f; // how flat a resting finger presses it (0 .. 0.3)
    AudioClipRef ImpactSound;  // "Sounds/squish_soft" when the data names none
    float QuietImpact = 3.5f;  // world units per second of sudden change: the softest squish
    float LoudImpact = 14.0f;  // and the loudest

    void TouchInspector_OnTouch(TouchInfo& touch);
    void TouchInspector_OnSwipeMoving(TouchInfo& touch);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    bool isMine(const TouchInfo& touch) const;
    void pressFlat(bool pressed);
    void release();

    SoundManager _soundManager;
    int _touchingFinger = kNoFinger; // from touch-down on the character to the lift
    float strongestImpact(const JellySprite* jelly);
    std::vector<Vec2> _lastVelocities; // of the ring points, then the centre
    float _flightSeconds = 0;          // how long the centre has been moving fast
    double _lastImpactTime = -1;
    int _touchSubscription = 0, _swipeSubscription = 0;
    static constexpr int kNoFinger = -1000;
};

} // namespace wm
