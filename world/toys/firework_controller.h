#pragma once
// A battery of firework bursts: one burst at a time, in turn, or five in a row with a cheer.
// It is a behaviour, so a trigger on its object (a tap) sets off the whole battery.

#include "core/audio/sound_manager.h"
#include "core/behaviours/i_behaviour.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"

#include <vector>

namespace wm {

class ParticleSystem;

class FireworkController : public Component, public IBehaviour {
public:
    static constexpr int kBurstsInARow = 5;
    static constexpr int kBurstGapMs = 700;

    AudioClipRef FireworkSound;
    AudioClipRef SuccessSound;
    float FireworkVolume = 1;
    float SuccessVolume = 1;

    Task<> ExplodeAll();
    void Explode();
    Task<> Run() override { return ExplodeAll(); }

    int fireworkIndex() const { return _fireworkIndex; }
    std::size_t burstCount() const { return _fireworksParticle.size(); }

protected:
    void Start() override;

private:
    SoundManager _soundManager;
    std::vector<Ref<ParticleSystem>> _fireworksParticle;
    int _fireworkIndex = 0;
};

} // namespace wm
