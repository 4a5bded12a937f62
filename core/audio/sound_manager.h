#pragma once
// Each reacting component's own player of one-shot sounds. Every accepted play gets a fresh
// "sound" object that lives as long as the clip; the caller may await the end of the clip, and
// passes its destruction token so the wait ends with it. An optional minimum interval drops
// plays that come too soon after the last accepted one (nothing is queued).

#include "core/audio/stopwatch.h"
#include "platform/audio/audio_clip.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

#include <optional>

namespace wm {

class SoundManager {
public:
    // Milliseconds between two accepted plays; absent: no limit.
    std::optional<float> MinimumTimeDurationToReplayInMsec;

    // Completes when the clip has played, at once when the play is refused or there is no clip,
    // and as soon as `ct` is cancelled (the clip then plays on by itself).
    Task<> PlayOnce(AudioClipRef clip, CancellationToken ct, float volume = 1);
    // The clip `times` times in a row on one sound object; the interval does not apply.
    Task<> PlayFewTimes(AudioClipRef clip, CancellationToken ct, int times = 1);
    void Dispose();

    // Whole milliseconds the game waits for a clip.
    static int LengthInMsec(const AudioClip& clip);

private:
    bool acceptPlay();

    Stopwatch _stopWatch;
};

} // namespace wm
