#pragma once
// Base of a simple tappable scene object (the sun, the moon): a tap plays its "Main" animation
// with a click sound and pops its talk bubble in, one reaction at a time.

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

#include <optional>

namespace wm {

class Animator;
class TalkBubbleController;
class TouchInfo;

class EntityBase : public Component {
public:
    AudioClipRef OnClickSound;
    float OnClickSoundVolume = 1;

    void Awake() override;
    virtual Task<> MainAnimationAsync(Vec3 touchPoint);

    bool isRunning() const { return IsRunning; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Fire and forget: the reaction runs on after the handler returns.
    virtual void TouchInspector_OnTouchAsync(TouchInfo& touchInfo);

    // Minimum time between two click sounds; copied into the sound player when waking, so a
    // subclass sets it before that. Empty: no limit.
    std::optional<float> MinimumTimeDurationToReplayInMsec;

    Ref<Animator> _animator;
    SoundManager _mainSoundManager;
    bool IsRunning = false;
    // When false, taps during a reaction start overlapping ones.
    bool OnlyOneOnimationAtOnce = true;
    Ref<TalkBubbleController> _talkBubbleCtrl;

private:
    // Whether this object is among the hits the tap is left to.
    bool tapConcernsMe(const TouchInfo& touchInfo) const;
    Task<> ReactAsync(Vec3 touchPoint);

    int _touchSubscription = 0;
};

} // namespace wm
