/*
 * Speaks one voice line per run after an optional delay. The clip is looked up after that delay,
 * so it follows the language set at that moment. The run lasts until the line ends, which keeps a
 * second line from starting over it while OnlyOneOnimationAtOnce is on. A missing clip ends the
 * run at once.
 */
#include "core/behaviours/behaviour_talk.h"

#include "core/behaviours/wall_clock_delay.h"
#include "core/settings/global_settings.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(BehaviourTalk, [](auto& t) {
    t.field("OnlyOneOnimationAtOnce", &BehaviourTalk::OnlyOneOnimationAtOnce);
    t.field("Talks", &BehaviourTalk::Talks);
    t.field("MinimumTimeDurationToReplayInMsec", &BehaviourTalk::MinimumTimeDurationToReplayInMsec);
    t.field("SoundDelayInMsec", &BehaviourTalk::SoundDelayInMsec);
    t.field("OnClickSoundVolume", &BehaviourTalk::OnClickSoundVolume);
})

void BehaviourTalk::Awake() {
    _soundManager.MinimumTimeDurationToReplayInMsec = MinimumTimeDurationToReplayInMsec;
}

Task<> BehaviourTalk::Run() {
    if (IsRunning && OnlyOneOnimationAtOnce) co_return;
    IsRunning = true;
    auto ct = destroyCancellationToken();
    co_await WallClockDelay::Wait(SoundDelayInMsec, ct);
    // The switch is read at the moment of speaking, so turning it on makes the next run speak.
    if (!Talks.AudioFileName.empty() && GlobalSettings::VoiceoverOn)
        co_await _soundManager.PlayOnce(Talks.Get(), ct, OnClickSoundVolume);
    IsRunning = false;
}

} // namespace wm
