/*
 * Plays a particle system and a sound as one action. Run joins playParticles with the delayed
 * sound, and IsRunning is cleared when both are done. The sound counts as done once it has
 * started, while the particle part also lasts through the action length when one is set.
 */
#include "core/behaviours/behaviour_play_particle.h"

#include "core/behaviours/delayed_sound.h"
#include "core/behaviours/wall_clock_delay.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(BehaviourPlayParticle, [](auto& t) {
    t.field("OnlyOneOnimationAtOnce", &BehaviourPlayParticle::OnlyOneOnimationAtOnce);
    t.field("ParticleSystem", &BehaviourPlayParticle::ParticleSystem);
    t.field("ActionDelayInMs", &BehaviourPlayParticle::ActionDelayInMs);
    t.field("ActionLengthInMs", &BehaviourPlayParticle::ActionLengthInMs);
    t.field("SoundDelayInMsec", &BehaviourPlayParticle::SoundDelayInMsec);
    t.field("OnClickSoundVolume", &BehaviourPlayParticle::OnClickSoundVolume);
    t.field("OnClickSound", &BehaviourPlayParticle::OnClickSound);
})

void BehaviourPlayParticle::Awake() {
    // The member ParticleSystem hides the class of the same name here, so the type has to be
    // written with wm::.
    if (!ParticleSystem)
        ParticleSystem = Ref<wm::ParticleSystem>(gameObject().getComponent<wm::ParticleSystem>());
    if (!ParticleSystem)
        Log::warning("BehaviourPlayParticle on '{}' has no particle system to play",
                     gameObject().path());
}

Task<> BehaviourPlayParticle::Run() {
    if (IsRunning && OnlyOneOnimationAtOnce) co_return;
    IsRunning = true;
    auto self = shared_from_this();
    co_await WhenAll(playParticles(), DelayedSound::Start(self, _soundManager, OnClickSound,
                                                          SoundDelayInMsec, OnClickSoundVolume));
    IsRunning = false;
}

Task<> BehaviourPlayParticle::playParticles() {
    auto ct = destroyCancellationToken();
    co_await WallClockDelay::Wait(ActionDelayInMs, ct);
    // Looked up again after each wait, since the system may have been destroyed in the meantime.
    if (auto particles = ParticleSystem.lock(); particles && !particles->isDestroyed())
        particles->play();
    // A length of 0 or less leaves the system playing. With a delay of 200 ms and a length of 1500
    // ms it plays at 200 and stops at 1700.
    if (ActionLengthInMs <= 0) co_return;
    co_await WallClockDelay::Wait(ActionLengthInMs, ct);
    if (auto particles = ParticleSystem.lock(); particles && !particles->isDestroyed())
        particles->stop();
}

} // namespace wm
