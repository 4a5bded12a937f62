#pragma once
// A firework rocket: it flies to its destination, nose first, with a flame behind it, and
// bursts after its delay (on the way when the delay is shorter than the flight); two seconds
// after the burst it is gone.

#include "core/audio/sound_manager.h"
#include "core/behaviours/i_behaviour.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace wm {

class ParticleSystem;

class FireworkRocketController : public Component, public IBehaviour {
public:
    static constexpr int kGoneAfterBurstMs = 2000;

    Vec3 Destination;
    float Duration = 5;     // seconds of flight
    float ExplodeDelay = 4; // seconds from the start to the burst
    bool Rotate = true;
    AudioClipRef StartSound;
    AudioClipRef ExplodeSound;

    Task<> Fly();
    Task<> Run() override { return Fly(); }

    bool exploded() const { return _exploded; }
    // The rotation that points the rocket's nose (its up axis) from `from` towards `to`.
    static float noseTowards(Vec2 from, Vec2 to);

protected:
    void Start() override;

private:
    ParticleSystem* findParticles(const char* nameContains) const;

    SoundManager _soundManager;
    Ref<ParticleSystem> _particleFire;
    Ref<ParticleSystem> _particleFirework;
    bool _exploded = false;
};

} // namespace wm
