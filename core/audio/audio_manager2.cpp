/*
 * Plays the background music from one lasting instance and changes track and volume with the
 * scene. The target and the latest volume are static, so they outlive the instance; while no
 * target is set, Update does not fade. Otherwise Update keeps the source on _currentClip, steps
 * the volume toward the target and records it. changeToGameMusic depends on those steps, because
 * it waits for the music to get quiet before it swaps the track.
 */
#include "core/audio/audio_manager2.h"

#include "core/audio/music_rules.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(AudioManager2, [](auto& t) {
    t.field("MainClipVolume", &AudioManager2::MainClipVolume);
    t.field("SecondClipVolume", &AudioManager2::SecondClipVolume);
    t.field("VolumeChangeSpeed", &AudioManager2::VolumeChangeSpeed);
    t.field("MainAudioClip", &AudioManager2::MainAudioClip);
    t.field("SecondAudioClip", &AudioManager2::SecondAudioClip);
})

AudioManager2* AudioManager2::Instance() {
    return instance.alive() ? instance.get() : nullptr;
}

void AudioManager2::ForgetRunState() {
    // With the target absent, the next Start sets the volume afresh from MainClipVolume.
    _setpointVolume.reset();
    _currentVolume.reset();
}

bool AudioManager2::isInstance() const {
    return instance.get() == this && !isDestroyed();
}

void AudioManager2::Awake() {
    // Copies subscribe as well, so the handlers check isInstance before they act.
    Events::EventAggregator::Instance().SubscribeEvent(this);
    if (Instance()) {
        // The music goes on from the first player; this copy must not start its own.
        if (auto* own = gameObject().getComponent<AudioSource>()) own->setEnabled(false);
        GameObject::destroy(&gameObject());
        return;
    }
    instance = Ref<AudioManager2>(this);
    GameObject::dontDestroyOnLoad(&gameObject());
}

void AudioManager2::Start() {
    if (!isInstance()) return;
    audioSource = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
    if (!audioSource) {
        Log::warning("AudioManager2 on '{}' has no AudioSource; no music", gameObject().name());
        return;
    }
    // The stored switches may have been announced before this source was found.
    MusicRules::ApplySwitches(audioSource.get());
    audioSource->play();
    // Only a start without a target sets the volume outright; a later player keeps the existing
    // target and fades toward it from its source's own volume.
    if (!_setpointVolume) {
        _setpointVolume = MainClipVolume;
        audioSource->setVolume(MainClipVolume);
    }
}

void AudioManager2::Update() {
    if (!isInstance()) return;
    if (!audioSource) audioSource = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
    auto source = audioSource.lock();
    if (!source || !_setpointVolume) return;
    // Puts the chosen track back if the source has come to hold another. _currentClip is empty
    // until the first swap, and until then the source's own clip is left alone.
    if (_currentClip && _currentClip != source->clip()) MusicRules::PlayClip(*source, _currentClip);
    MusicRules::FadeStep(*source, *_setpointVolume, VolumeChangeSpeed);
    // Recorded for changeToMainMusic, which goes on from this volume when the previous scene was
    // not a game scene.
    _currentVolume = source->volume();
}

void AudioManager2::OnEventHandler(const Events::GlobalSettingsChanged&) {
    if (isInstance()) MusicRules::ApplySwitches(audioSource.get());
}

void AudioManager2::OnEventHandler(const Events::GameSceneBeingChanged& e) {
    if (!isInstance()) return;
    if (e.IsGameScene)
        changeToGameMusic().Forget();
    else
        changeToMainMusic(e);
}

Task<> AudioManager2::SlowlyTurnDownMusic() {
    // Sets only the target; Update lowers the volume. From 0.4 at 0.005 a frame, silence is 80
    // frames away.
    _setpointVolume = 0.0f;
    co_await MusicRules::WaitUntilQuiet(audioSource, destroyCancellationToken());
}

Task<> AudioManager2::changeToGameMusic() {
    co_await SlowlyTurnDownMusic();
    // Locked after the wait, since the source may have gone during the fade.
    auto source = audioSource.lock();
    if (SecondAudioClip && source) {
        // Set along with the source's clip; otherwise the next Update could switch back to the
        // earlier track.
        _currentClip = SecondAudioClip;
        MusicRules::PlayClip(*source, SecondAudioClip);
    }
    // Set even without a second clip, so that the main track comes back up after the fade.
    _setpointVolume = SecondClipVolume;
}

void AudioManager2::changeToMainMusic(const Events::GameSceneBeingChanged& e) {
    auto source = audioSource.lock();
    if (!source) return;
    // From a game scene the menu music comes in from silence.
    if (e.PrevSceneName.rfind("GameScene", 0) == 0)
        source->setVolume(0);
    else if (_currentVolume)
        source->setVolume(*_currentVolume);
    _setpointVolume = MainClipVolume;
    // A main clip that is already on is not played again, so the music runs on between scenes
    // outside the game.
    if (source->clip() != MainAudioClip) {
        _currentClip = MainAudioClip;
        MusicRules::PlayClip(*source, MainAudioClip);
    }
}

} // namespace wm
