/*
 * Waits out a delay, then starts a clip without awaiting its end; the owner's destruction token
 * covers both the delay and the play.
 */
#include "core/behaviours/delayed_sound.h"

#include "core/behaviours/wall_clock_delay.h"
#include "platform/objects/component.h"

namespace wm {

Task<> DelayedSound::Start(std::shared_ptr<Component> owner, SoundManager& sounds,
                           AudioClipRef clip, int delayMsec, float volume) {
    CancellationToken ct = owner->destroyCancellationToken();
    co_await WallClockDelay::Wait(delayMsec, ct);
    sounds.PlayOnce(std::move(clip), ct, volume).Forget();
}

} // namespace wm
