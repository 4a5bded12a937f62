/*
 * Plays one-shot clips on temporary sound objects. PlayOnce first asks acceptPlay, then starts the
 * clip itself and hands the object to a free coroutine that destroys it after the clip's length.
 * PlayFewTimes skips acceptPlay and replays on one object.
 */
#include "core/audio/sound_manager.h"

#include "core/helpers/fiber_helper.h"
#include "platform/audio/audio_source.h"
#include "platform/objects/game_object.h"
#include "platform/tasks/scheduler.h"

namespace wm {

namespace {

constexpr float kSoundMaxDistance = 600; // world units

std::shared_ptr<GameObject> makeSoundObject(float volume) {
    auto sound = GameObject::create("sound");
    auto* source = sound->addComponent<AudioSource>();
    source->maxDistance = kSoundMaxDistance;
    source->setVolume(volume);
    return sound;
}

// Free coroutines holding their values: the SoundManager may be gone before the clip ends.
Task<> waitForClip(std::shared_ptr<GameObject> sound, int milliseconds, CancellationToken ct) {
    co_await FiberHelper::DelaySmart(milliseconds, ct);
    // Cancelled: the owner is gone; the clip plays out and its object leaves with the scene.
    if (!ct.isCancellationRequested()) GameObject::destroy(sound.get());
}

// The object is destroyed after the last wait, so the final round is heard to its end. Without a
// clip each wait is 0 ms.
Task<> repeatClip(std::shared_ptr<GameObject> sound, AudioClipRef clip, int times,
                  CancellationToken ct) {
    int milliseconds = clip ? SoundManager::LengthInMsec(*clip) : 0;
    for (int i = 0; i < times; ++i) {
        if (auto* source = sound->getComponent<AudioSource>()) source->playOneShot(clip);
        co_await FiberHelper::DelaySmart(milliseconds, ct);
    }
    GameObject::destroy(sound.get());
}

} // namespace

int SoundManager::LengthInMsec(const AudioClip& clip) {
    // The fraction is cut off: 1.2345 s gives 1234 ms.
    return int(clip.length() * 1000.0);
}

// A refused play leaves the stopwatch alone, so the interval counts from the last accepted one.
// With 500 ms, plays at 0, 300 and 600 ms are accepted, refused and accepted.
bool SoundManager::acceptPlay() {
    if (!MinimumTimeDurationToReplayInMsec) return true;
    if (_stopWatch.IsRunning() &&
        float(_stopWatch.ElapsedMilliseconds()) < *MinimumTimeDurationToReplayInMsec)
        return false;
    _stopWatch.Restart();
    return true;
}

Task<> SoundManager::PlayOnce(AudioClipRef clip, CancellationToken ct, float volume) {
    if (!acceptPlay() || !clip || !Scheduler::tryCurrent()) return Task<>::completed();
    auto sound = makeSoundObject(volume);
    sound->getComponent<AudioSource>()->playOneShot(clip);
    return waitForClip(std::move(sound), LengthInMsec(*clip), std::move(ct));
}

Task<> SoundManager::PlayFewTimes(AudioClipRef clip, CancellationToken ct, int times) {
    if (!Scheduler::tryCurrent()) return Task<>::completed(); // no game running
    return repeatClip(makeSoundObject(1), std::move(clip), times, std::move(ct));
}

void SoundManager::Dispose() {
    _stopWatch.Stop();
}

} // namespace wm
