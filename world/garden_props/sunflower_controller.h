#pragma once
// The sunflower: a touch-down on it sprinkles sparkles for as long as its sound plays; touches
// meanwhile are ignored.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "platform/render/particle_system.h"

namespace wm {

class SunflowerController : public Component {
public:
    AudioClipRef SoundOnClick;

    bool reacting() const { return _animationOnClickIsOn; }
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> react();

    Ref<ParticleSystem> _particleSystem;
    SoundManager _soundManager;
    bool _animationOnClickIsOn = false;
    int _touchSubscription = 0;
};

} // namespace wm
