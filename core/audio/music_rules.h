#pragma once
// What both music players (AudioManager2 and the older AudioManager) do alike: honour the sound
// and music switches, move the volume towards a target one step per frame, and wait for the
// music to fall quiet before changing the track.

#include "platform/audio/audio_source.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace wm {

class MusicRules {
public:
    // At or below this the track may change unheard.
    static constexpr float kQuietVolume = 0.06f;
    static constexpr int kQuietPollMsec = 100;

    // Sound off pauses the listener (everything); sound or music off mutes the music.
    static void ApplySwitches(AudioSource* music);
    // One frame of fading: down a step when above `setpoint`, then up a step when below.
    static void FadeStep(AudioSource& music, float setpoint, float step);
    // Completes once the music is quiet, when it is gone, or when `ct` is cancelled.
    static Task<> WaitUntilQuiet(Ref<AudioSource> music, CancellationToken ct);
    // Puts `clip` on the source and starts it from the beginning.
    static void PlayClip(AudioSource& music, const AudioClipRef& clip);
};

} // namespace wm
