#pragma once
// Plays an animation state with a sound, and returns to the idle state once both the sound and
// a minimum length are over.

#include "core/audio/sound_manager.h"
#include "core/behaviours/i_behaviour.h"
#include "platform/animation/animator.h"
#include "platform/objects/component.h"

#include <string>

namespace wm {

class BehaviourAnimAndSound : public Component, public IBehaviour {
public:
    bool IsRunning = false;
    AudioClipRef OnClickSound;
    bool OnlyOneOnimationAtOnce = true;          // a run during a run does nothing
    float MinimumTimeDurationToReplayInMsec = 0; // between two plays of the sound
    int SoundDelayInMsec = 0;
    float OnClickSoundVolume = 1;
    int AnimationLengthInMsec = 0; // the action lasts at least this long
    std::string AnimationName = "Main";
    std::string ReturnAnimationName = "Empty";
    bool SoundLengtDiscard = false; // the end does not wait for the sound

    Task<> Run() override;

protected:
    void Awake() override;

private:
    SoundManager _soundManager;
    Ref<Animator> _animator;
};

} // namespace wm
