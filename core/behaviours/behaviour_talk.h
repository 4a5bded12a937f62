#pragma once
// Says a voice line in the child's language, unless voice-over is off.

#include "core/audio/localized_sounds.h"
#include "core/audio/sound_manager.h"
#include "core/behaviours/i_behaviour.h"
#include "platform/objects/component.h"

namespace wm {

class BehaviourTalk : public Component, public IBehaviour {
public:
    bool IsRunning = false;
    bool OnlyOneOnimationAtOnce = true;
    LocalizedSounds Talks;
    float MinimumTimeDurationToReplayInMsec = 0;
    int SoundDelayInMsec = 0;
    float OnClickSoundVolume = 1;

    Task<> Run() override;

protected:
    void Awake() override;

private:
    SoundManager _soundManager;
};

} // namespace wm
