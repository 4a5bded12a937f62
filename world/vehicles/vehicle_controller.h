#pragma once
// A small vehicle that drives across the road on its own: a tap stops it with a beep, and ten
// seconds later it starts its engine and drives on.

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/tasks/task.h"

#include <optional>
#include <vector>

namespace wm {

class TouchInfo;

class VehicleController : public Component {
public:
    static constexpr float kStopSeconds = 10;

    AudioClipRef BeepSound;
    AudioClipRef StartEngineSound;
    float Speed = 0; // motor speed; its sign is the way it drives
    std::vector<Ref<WheelJoint2D>> Tires;
    bool PlaySoundOnEnter = false;
    bool DoNotStopOnClick = false;

    void SetSpeed(float speed);
    void StopEngineAndBeep();
    Task<> PlayBeepSound();
    Task<> StartEngine();

    float currentSpeed() const { return _currentSpeed; }
    std::optional<float> stopTimerInSec() const { return _stopTimerInSec; }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void OnBecameVisible() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float _currentSpeed = 0;
    SoundManager _soundManager;
    std::optional<float> _stopTimerInSec;
    int _touchSubscription = 0;
};

} // namespace wm
