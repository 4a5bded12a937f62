/*
 * Plays the music from one lasting instance and fades it toward setpointVolume in Update. Awake
 * keeps the first instance across scene loads and destroys later copies, which isInstance shuts
 * out of the other callbacks. On entering a game scene the main clip is faded down and replaced by
 * SecondAudioClip, while _mainAudioClip remembers it for the way back.
 */
#include "core/audio/audio_manager.h"

#include "core/audio/music_rules.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(AudioManager, [](auto& t) {
    t.field("minVolume", &AudioManager::minVolume);
    t.field("maxVolume", &AudioManager::maxVolume);
    t.field("volumeChangeSpeed", &AudioManager::volumeChangeSpeed);
    t.field("setpointVolume", &AudioManager::setpointVolume);
    t.field("currentVolume", &AudioManager::currentVolume);
    t.field("SecondAudioClip", &AudioManager::SecondAudioClip);
})

AudioManager* AudioManager::Instance() {
    return instance.alive() ? instance.get() : nullptr;
}

bool AudioManager::isInstance() const {
    return instance.get() == this && !isDestroyed();
}

void AudioManager::Awake() {
    // Copies subscribe as well, so the handlers check isInstance before they act.
    Events::EventAggregator::Instance().SubscribeEvent(this);
    if (Instance()) {
        // Switched off at once, so that the copy does not play over the first player's music.
        if (auto* own = gameObject().getComponent<AudioSource>()) own->setEnabled(false);
        GameObject::destroy(&gameObject());
        return;
    }
    instance = Ref<AudioManager>(this);
    GameObject::dontDestroyOnLoad(&gameObject());
}

void AudioManager::Start() {
    if (!isInstance()) return;
    audioSource = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
    if (!audioSource) {
        Log::warning("AudioManager on '{}' has no AudioSource; no music", gameObject().name());
        return;
    }
    audioSource->play();
}

void AudioManager::Update() {
    if (!isInstance()) return;
    // Looked for again while missing, so a source added after Start is still found.
    if (!audioSource) audioSource = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
    if (auto source = audioSource.lock())
        MusicRules::FadeStep(*source, setpointVolume, volumeChangeSpeed);
}

void AudioManager::OnEventHandler(const Events::GlobalSettingsChanged&) {
    if (isInstance()) MusicRules::ApplySwitches(audioSource.get());
}

void AudioManager::OnEventHandler(const Events::GameSceneBeingChanged& e) {
    auto source = audioSource.lock();
    if (!isInstance() || !source) return;
    setpointVolume = e.IsGameScene ? minVolume : maxVolume;
    currentVolume = source->volume();
    // With no second clip the same track goes on, and only its volume changes.
    if (!SecondAudioClip) return;
    if (e.IsGameScene)
        changeToGameMusic().Forget();
    else
        changeBackToMainMusic();
}

Task<> AudioManager::changeToGameMusic() {
    // Puts off the minVolume set by the handler until the clip is swapped. Update does the fading
    // that the next line waits for.
    setpointVolume = kFadeOutTarget;
    co_await MusicRules::WaitUntilQuiet(audioSource, destroyCancellationToken());
    auto source = audioSource.lock();
    if (!source) co_return;
    // Kept before the swap, as changeBackToMainMusic has no other record of the main clip.
    _mainAudioClip = source->clip();
    MusicRules::PlayClip(*source, SecondAudioClip);
    setpointVolume = minVolume;
}

void AudioManager::changeBackToMainMusic() {
    auto source = audioSource.lock();
    if (!_mainAudioClip || !source) return;
    MusicRules::PlayClip(*source, _mainAudioClip);
    // Forgotten once used, so a further change between scenes outside the game does not restart
    // the track.
    _mainAudioClip = nullptr;
}

} // namespace wm
