#pragma once
// A sound when its object is tapped.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"

namespace wm {

class PlaySoundOnTouch : public Component {
public:
    AudioClipRef Sound;

    void TouchInspector_OnTouch(TouchInfo& touch);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> react();

    SoundManager _soundManager;
    int _touchSubscription = 0;
};

} // namespace wm
