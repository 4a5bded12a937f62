#pragma once
// Starts a particle system after a delay, stops it after a while when told to, and starts a
// sound alongside.

#include "core/audio/sound_manager.h"
#include "core/behaviours/i_behaviour.h"
#include "platform/objects/component.h"
#include "platform/render/particle_system.h"

namespace wm {

class BehaviourPlayParticle : public Component, public IBehaviour {
public:
    bool IsRunning = false;
    bool OnlyOneOnimationAtOnce = true;
    Ref<wm::ParticleSystem> ParticleSystem; // none: the object's own
    int ActionDelayInMs = 0;
    int ActionLengthInMs = 0; // 0: the system runs on by itself
    int SoundDelayInMsec = 0;
    float OnClickSoundVolume = 1;
    AudioClipRef OnClickSound;

    Task<> Run() override;

protected:
    void Awake() override;

private:
    Task<> playParticles();

    SoundManager _soundManager;
};

} // namespace wm
