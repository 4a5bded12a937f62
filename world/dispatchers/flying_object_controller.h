#pragma once
// A released flying object: it sounds when it appears and again when tapped, and then hurries
// on (its RandomMovement speeds up).

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"

namespace wm {

class FlyingObjectController : public Component {
public:
    AudioClipRef Sound;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SoundManager _soundManager;
    int _touchSubscription = 0;
};

} // namespace wm
