/*
 * Plays one main voice and a list of one-shot voices on the current audio system's back end.
 * Volume and mute are stored here and pushed to the live voices on each change, while the loop
 * flag is read only when a play starts. Enabling may start the clip, and disabling stops
 * everything.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <cmath>

namespace wm {

struct AudioSourceFields {
    static void describe(ComponentRegistry::Builder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip_);
        t.field("volume", &AudioSource::volume_);
        t.field("mute", &AudioSource::mute_);
        t.field("loop", &AudioSource::loop_);
        t.field("playOnAwake", &AudioSource::playOnAwake);
        t.field("maxDistance", &AudioSource::maxDistance);
    }
};

// The fields are bound straight to the members and bypass the setters, so Awake() has to bring a
// loaded volume into range.
WM_REGISTER_COMPONENT(AudioSource, &AudioSourceFields::describe)

namespace {
AudioBackend* backend() {
    auto* audio = AudioSystem::current();
    return audio ? &audio->backend() : nullptr;
}
// The finite test comes first because std::clamp would pass NaN through; NaN and infinities become
// silence.
float clampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
} // namespace

void AudioSource::setClip(AudioClipRef clip) {
    // Setting the clip it already has leaves the current play running.
    if (clip == clip_) return;
    if (auto* b = backend()) b->stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = clampVolume(volume);
    applyVolume();
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    applyVolume();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
}

void AudioSource::play() {
    if (!canPlay()) return;
    // The old voice must stop before its id is overwritten, or nothing here could reach it again.
    if (auto* b = backend()) b->stop(voice_);
    voice_ = start(clip_, volume_, loop_);
}

void AudioSource::stop() {
    auto* b = backend();
    if (!b) return;
    b->stop(voice_);
    voice_ = 0;
    for (auto& s : oneShots_)
        b->stop(s.voice);
    oneShots_.clear();
}

void AudioSource::playOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!canPlay()) return;
    // Drops finished one-shots on each new one, so the list does not grow with every sound ever
    // played.
    forgetEnded();
    // The scale is kept apart from the volume so later changes can reapply it: at volume 0.5 a
    // scale of 0.5 plays at 0.25, and raising the volume to 1 lifts it to 0.5.
    float scale = clampVolume(volumeScale);
    if (VoiceId v = start(clip, volume_ * scale, false)) oneShots_.push_back({v, scale});
}

bool AudioSource::isPlaying() const {
    auto* b = backend();
    if (!b) return false;
    if (b->isPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [b](const OneShot& s) { return b->isPlaying(s.voice); });
}

void AudioSource::Awake() {
    if (volume_ != clampVolume(volume_)) {
        Log::warning("AudioSource on '{}': volume {} is outside 0..1; clamped", gameObject().name(),
                     volume_);
        volume_ = clampVolume(volume_);
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) play();
}

void AudioSource::OnDisable() {
    stop();
}

bool AudioSource::canPlay() const {
    return isActiveAndEnabled();
}

VoiceId AudioSource::start(const AudioClipRef& clip, float volume, bool loop) {
    auto* b = backend();
    if (!clip || !b) return 0;
    VoiceId voice = b->play(*clip, heard(volume), loop);
    // The trace holds the volume before mute, to three decimals, so a muted play is still recorded
    // with its intended level.
    if (voice)
        Trace::record("sound",
                      {{"clip", clip->name()}, {"volume", std::round(volume * 1000) / 1000}});
    return voice;
}

void AudioSource::applyVolume() {
    auto* b = backend();
    if (!b) return;
    b->setVolume(voice_, heard(volume_));
    for (auto& s : oneShots_)
        b->setVolume(s.voice, heard(volume_ * s.scale));
}

void AudioSource::forgetEnded() {
    auto* b = backend();
    if (!b) return;
    std::erase_if(oneShots_, [b](const OneShot& s) { return !b->isPlaying(s.voice); });
}

} // namespace wm
