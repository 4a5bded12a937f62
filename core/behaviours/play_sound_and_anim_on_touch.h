#pragma once
// A sound and an animation state when its object is tapped; back to the idle state when the
// sound has ended. Taps during a reaction start another one, overlapping.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/animation/animator.h"
#include "platform/objects/component.h"

#include <string>

namespace wm {

class PlaySoundAndAnimOnTouch : public Component {
public:
    AudioClipRef Sound;
    std::string AnimationName = "Main";
    std::string NonAnimationName = "Empty"; // the idle state

    void TouchInspector_OnTouch(TouchInfo& touch);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> react();
    void playState(const std::string& state);

    SoundManager _soundManager;
    Ref<Animator> _animator;
    int _touchSubscription = 0;
};

} // namespace wm
