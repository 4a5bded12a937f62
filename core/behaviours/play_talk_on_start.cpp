/*
 * Start() launches Run() and does not wait for it; Run() sits out the delay, then plays the
 * localized clip at the set volume.
 */
#include "core/behaviours/play_talk_on_start.h"

#include "core/behaviours/wall_clock_delay.h"
#include "core/settings/global_settings.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(PlayTalkOnStart, [](auto& t) {
    t.field("Talks", &PlayTalkOnStart::Talks);
    t.field("SoundDelayInMsec", &PlayTalkOnStart::SoundDelayInMsec);
    t.field("OnClickSoundVolume", &PlayTalkOnStart::OnClickSoundVolume);
})

void PlayTalkOnStart::Start() {
    Run().Forget();
}

Task<> PlayTalkOnStart::Run() {
    auto ct = destroyCancellationToken();
    co_await WallClockDelay::Wait(SoundDelayInMsec, ct);
    // Tested after the delay, so voiceover switched off while waiting still silences the line.
    if (Talks.AudioFileName.empty() || !GlobalSettings::VoiceoverOn) co_return;
    co_await _soundManager.PlayOnce(Talks.Get(), ct, OnClickSoundVolume);
}

} // namespace wm
