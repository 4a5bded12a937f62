#pragma once
// A ball that jumps when tapped, spinning, and always back towards the middle of the scene.

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"
#include "platform/physics/rigidbody2d.h"

namespace wm {

class TouchInfo;

class BallController : public Component {
public:
    float Force = 10;
    float Torque = 10;
    AudioClipRef MainSound;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Rigidbody2D> _rigidBody2d;
    SoundManager _soundManager;
    int _touchSubscription = 0;
};

} // namespace wm
