#pragma once
// A big vehicle standing on the road: a tap on its body sounds the horn, a tap (or a short swipe)
// on a wheel makes it hop, and a long sideways swipe over it asks for the next vehicle
// (ChangeVehicleBigCmd). It can drive in from a side and stop at a place, or drive out.

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/tasks/task.h"

#include <optional>
#include <vector>

namespace wm {

class Animator;
class TalkBubbleController;
class TouchInfo;

class VehicleBigController : public Component {
public:
    static constexpr float kChangeSwipeShare = 0.3f; // of the screen width
    static constexpr float kMovingSpeed = 0.2f;      // a hop while faster is weaker
    static constexpr float kMovingJumpShare = 0.4f;
    static constexpr float kArrivalSlack = 0.1f;
    static constexpr float kParkedX = -2, kGoneLeftX = -15, kGoneRightX = 15;
    static constexpr float kLeavingSpeedFactor = 1.3f;

    float Speed = 1;
    float JumpForceY = 1;
    bool ShowTalkBubble = true;
    std::vector<Ref<WheelJoint2D>> Tires;
    bool IsRunning = false; // the horn is sounding
    std::optional<float> MinimumTimeDurationToReplayInMsec;
    AudioClipRef OnClickSound;
    AudioClipRef JumpSound;
    float OnClickSoundVolume = 1;

    bool IsMoving() const { return _isMoving; }
    void SetSpeed(float speed);
    void Jump(bool onlyIfStopped);
    void StartMove(bool left, float destinationX, float speed);
    void StartMoveInFromLeft();
    void StartMoveInFromRight();
    void StartMoveOutLeft(bool destroyAfter);
    void StartMoveOutRight(bool destroyAfter);
    void Turn(bool left);
    void StopMove(bool hardStop);
    Task<> MakeSound();

    float currentSpeed() const { return _currentSpeed; }
    std::optional<float> destinationX() const { return _destinationX; }
    bool isLookingLeft() const { return _isLookingLeft; }
    bool toDestroy() const { return _toDestroy; }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool hitsOnlyMe(const std::vector<InstanceId>& hits) const;
    bool hitsATaggedPart(const std::vector<InstanceId>& hits) const;
    bool hitsATire(const std::vector<InstanceId>& hits) const;
    void arrive(float destinationX);

    SoundManager _soundManager;
    Ref<TalkBubbleController> _talkBubbleCtrl;
    Ref<Rigidbody2D> _rigidBody;
    Ref<Animator> _animator;
    Transform* _parent = nullptr; // a tractor this trailer follows; lives as long as we do
    std::optional<float> _destinationX;
    bool _isMoving = false;
    bool _isLookingLeft = false;
    bool _toDestroy = false;
    float _currentSpeed = 0;
    int _touchSubscription = 0;
};

} // namespace wm
