#pragma once
// A spider that plays its little dance and sound when tapped, one dance at a time.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/animation/animator.h"
#include "platform/objects/component.h"

namespace wm {

class SpiderController : public Component {
public:
    AudioClipRef OnClickSound;

    Task<> MainAnimationAsync();
    bool running() const { return _isRunning; }
    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void play(const char* state);

    Ref<Animator> _animator;
    SoundManager _soundManager;
    bool _isRunning = false;
    int _touchSubscription = 0;
};

} // namespace wm
