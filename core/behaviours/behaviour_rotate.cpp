/*
 * Turns its object by whole turns while a sound starts on its own delay. Awake makes the duration
 * usable, then each Run joins rotate with the delayed sound. IsRunning is cleared when the turn's
 * time is over and the sound has started, whichever comes later.
 */
#include "core/behaviours/behaviour_rotate.h"

#include "core/behaviours/delayed_sound.h"
#include "core/behaviours/wall_clock_delay.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/tween/tween.h"

namespace wm {

WM_REGISTER_COMPONENT(BehaviourRotate, [](auto& t) {
    t.field("OnlyOneOnimationAtOnce", &BehaviourRotate::OnlyOneOnimationAtOnce);
    t.field("DelayRotateInMs", &BehaviourRotate::DelayRotateInMs);
    t.field("Duration", &BehaviourRotate::Duration);
    t.field("Count", &BehaviourRotate::Count);
    t.field("SoundDelayInMsec", &BehaviourRotate::SoundDelayInMsec);
    t.field("OnClickSoundVolume", &BehaviourRotate::OnClickSoundVolume);
    t.field("OnClickSound", &BehaviourRotate::OnClickSound);
})

void BehaviourRotate::Awake() {
    // Written as a negated test so that NaN is caught along with negative values; Duration < 0
    // would let NaN through to the conversion to int in rotate.
    if (!(Duration >= 0)) {
        Log::warning("BehaviourRotate on '{}': duration {} s is not a length of time; using 0",
                     gameObject().path(), Duration);
        Duration = 0;
    }
}

Task<> BehaviourRotate::Run() {
    if (IsRunning && OnlyOneOnimationAtOnce) co_return;
    IsRunning = true;
    auto self = shared_from_this();
    co_await WhenAll(rotate(), DelayedSound::Start(self, _soundManager, OnClickSound,
                                                   SoundDelayInMsec, OnClickSoundVolume));
    IsRunning = false;
}

Task<> BehaviourRotate::rotate() {
    auto ct = destroyCancellationToken();
    co_await WallClockDelay::Wait(DelayRotateInMs, ct);
    // Negative degrees turn clockwise. One flash, so the turn ends on the full turns rather
    // than swinging back part of the way.
    constexpr float kOneFlash = 1;
    // The angle is added to the current rotation: a Count of 2 turns by -720 degrees from wherever
    // the object stands.
    Tween::rotateLocal(transform(), -360.0f * float(Count), Duration, RotateMode::Beyond360)
        .setRelative()
        .setEase(Ease::OutFlash, kOneFlash);
    // The tween itself is not awaited; this wait of equal length stands in for it, 3000 ms for the
    // default 3 s.
    co_await WallClockDelay::Wait(int(Duration * 1000), ct);
}

} // namespace wm
