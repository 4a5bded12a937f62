#pragma once
// The older music player, kept for scenes that still carry it: the same single instance, switch
// handling and fade as AudioManager2, but its target volume is its own (starting at 0.4) and it
// swaps to the game music and back by remembering the clip it replaced.

#include "core/events/event_aggregator.h"
#include "platform/audio/audio_source.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

namespace wm {

class AudioManager : public Component,
                     public Events::ISubscriber<Events::GlobalSettingsChanged>,
                     public Events::ISubscriber<Events::GameSceneBeingChanged> {
public:
    float minVolume = 0.02f;          // in the game scenes
    float maxVolume = 0.4f;           // outside them
    float volumeChangeSpeed = 0.005f; // volume per frame while fading
    float setpointVolume = 0.4f;
    float currentVolume = 0.4f;   // the volume when the latest scene change began
    AudioClipRef SecondAudioClip; // none: one track everywhere

    static AudioManager* Instance();

    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;
    void OnEventHandler(const Events::GameSceneBeingChanged& e) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static constexpr float kFadeOutTarget = 0.05f;

    bool isInstance() const;
    Task<> changeToGameMusic();
    void changeBackToMainMusic();

    static inline Ref<AudioManager> instance;

    Ref<AudioSource> audioSource;
    AudioClipRef _mainAudioClip;
};

} // namespace wm
