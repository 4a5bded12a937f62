/*
 * Runs one animation state and one sound as a single action. Run starts the animation, waits out
 * the sound delay, plays the sound and then holds until the later of the sound and the minimum
 * length has ended. IsRunning spans all of this and guards against overlap.
 */
#include "core/behaviours/behaviour_anim_and_sound.h"

#include "core/behaviours/wall_clock_delay.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(BehaviourAnimAndSound, [](auto& t) {
    t.field("OnClickSound", &BehaviourAnimAndSound::OnClickSound);
    t.field("OnlyOneOnimationAtOnce", &BehaviourAnimAndSound::OnlyOneOnimationAtOnce);
    t.field("MinimumTimeDurationToReplayInMsec",
            &BehaviourAnimAndSound::MinimumTimeDurationToReplayInMsec);
    t.field("SoundDelayInMsec", &BehaviourAnimAndSound::SoundDelayInMsec);
    t.field("OnClickSoundVolume", &BehaviourAnimAndSound::OnClickSoundVolume);
    t.field("AnimationLengthInMsec", &BehaviourAnimAndSound::AnimationLengthInMsec);
    t.field("AnimationName", &BehaviourAnimAndSound::AnimationName);
    t.field("ReturnAnimationName", &BehaviourAnimAndSound::ReturnAnimationName);
    t.field("SoundLengtDiscard", &BehaviourAnimAndSound::SoundLengtDiscard);
})

void BehaviourAnimAndSound::Awake() {
    // Copied once, so later changes to the field do not reach the player. The default 0 still sets
    // a limit, but no elapsed time is below 0, so no play is refused.
    _soundManager.MinimumTimeDurationToReplayInMsec = MinimumTimeDurationToReplayInMsec;
    _animator = Ref<Animator>(gameObject().getComponent<Animator>());
}

Task<> BehaviourAnimAndSound::Run() {
    if (IsRunning && OnlyOneOnimationAtOnce) co_return;
    IsRunning = true;
    auto ct = destroyCancellationToken();
    if (auto animator = _animator.lock()) animator->Play(AnimationName);
    // Requested before the sound delay but awaited only at the end, so the minimum length is not
    // simply added after the sound.
    Task<> minimumLength = WallClockDelay::Wait(AnimationLengthInMsec, ct);
    co_await WallClockDelay::Wait(SoundDelayInMsec, ct);
    Task<> sound = _soundManager.PlayOnce(OnClickSound, ct, OnClickSoundVolume);
    if (SoundLengtDiscard) sound = Task<>::completed();
    co_await WhenAll(std::move(sound), std::move(minimumLength));
    if (auto animator = _animator.lock()) animator->Play(ReturnAnimationName);
    IsRunning = false;
}

} // namespace wm
