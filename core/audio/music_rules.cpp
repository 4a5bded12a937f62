/*
 * Holds the stateless steps that music players share. A caller applies the switches, fades once
 * per frame, waits for quiet and then plays the next clip.
 */
#include "core/audio/music_rules.h"

#include "core/helpers/fiber_helper.h"
#include "core/settings/global_settings.h"
#include "platform/audio/audio_listener.h"

namespace wm {

void MusicRules::ApplySwitches(AudioSource* music) {
    if (music) music->setMute(!GlobalSettings::MusicOn || !GlobalSettings::SoundOn);
    AudioListener::setPause(!GlobalSettings::SoundOn);
}

// Going from 0.30 to 0 in steps of 0.25, the first call leaves 0.05, already quiet enough for
// WaitUntilQuiet.
void MusicRules::FadeStep(AudioSource& music, float setpoint, float step) {
    // The source keeps its volume within 0..1, so a fade to 0 rests at 0.
    if (music.volume() > setpoint) music.setVolume(music.volume() - step);
    if (music.volume() < setpoint) music.setVolume(music.volume() + step);
}

Task<> MusicRules::WaitUntilQuiet(Ref<AudioSource> music, CancellationToken ct) {
    // The source may vanish during a wait, so alive() is tested before each volume read.
    while (!ct.isCancellationRequested() && music.alive() && music->volume() > kQuietVolume)
        co_await FiberHelper::DelaySmart(kQuietPollMsec, ct);
}

void MusicRules::PlayClip(AudioSource& music, const AudioClipRef& clip) {
    music.setClip(clip);
    music.play();
}

} // namespace wm
