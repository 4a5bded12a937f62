#pragma once
// Spins its object clockwise a number of full turns, easing out, with a sound alongside.

#include "core/audio/sound_manager.h"
#include "core/behaviours/i_behaviour.h"
#include "platform/objects/component.h"

namespace wm {

class BehaviourRotate : public Component, public IBehaviour {
public:
    bool IsRunning = false;
    bool OnlyOneOnimationAtOnce = true;
    int DelayRotateInMs = 0;
    float Duration = 3; // seconds
    int Count = 1;      // full turns
    int SoundDelayInMsec = 0;
    float OnClickSoundVolume = 1;
    AudioClipRef OnClickSound;

    Task<> Run() override;

protected:
    void Awake() override;

private:
    Task<> rotate();

    SoundManager _soundManager;
};

} // namespace wm
