#pragma once
// The background music: one player for the whole run (the first one made survives scene loads,
// later copies remove themselves), a looping source that fades between the menu music and the
// game music when scenes change, and the sound and music switches.

#include "core/events/event_aggregator.h"
#include "platform/audio/audio_source.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

#include <optional>

namespace wm {

class AudioManager2 : public Component,
                      public Events::ISubscriber<Events::GlobalSettingsChanged>,
                      public Events::ISubscriber<Events::GameSceneBeingChanged> {
public:
    float MainClipVolume = 0.02f;     // outside the game scenes
    float SecondClipVolume = 0.4f;    // in the game scenes
    float VolumeChangeSpeed = 0.005f; // volume per frame while fading
    AudioClipRef MainAudioClip;
    AudioClipRef SecondAudioClip; // none: the main music goes on in the game scenes

    // The live player, or null.
    static AudioManager2* Instance();

    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;
    void OnEventHandler(const Events::GameSceneBeingChanged& e) override;
    // Fades the music down until it is quiet enough to change the track.
    Task<> SlowlyTurnDownMusic();

    // Class-wide across scene loads: absent until the first player starts.
    static std::optional<float> SetpointVolume() { return _setpointVolume; }
    static std::optional<float> CurrentVolume() { return _currentVolume; }
    // A new run of the program forgets them (each test is one).
    static void ForgetRunState();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool isInstance() const;
    Task<> changeToGameMusic();
    void changeToMainMusic(const Events::GameSceneBeingChanged& e);

    static inline std::optional<float> _setpointVolume;
    static inline std::optional<float> _currentVolume;
    static inline Ref<AudioManager2> instance;

    AudioClipRef _currentClip;
    Ref<AudioSource> audioSource;
};

} // namespace wm
