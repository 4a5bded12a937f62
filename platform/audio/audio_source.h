#pragma once
// A component that plays sounds: its own clip (play, stop, loop) and any number of one-shots on
// top. Volume and mute apply to everything it plays, at once; disabling or destroying it stops
// it all. Sounds are not positional: maxDistance is kept for the data, nothing fades with it.

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"

#include <vector>

namespace wm {

struct AudioSourceFields;

class AudioSource : public Component {
public:
    bool playOnAwake = true; // plays the clip whenever it is enabled
    float maxDistance = 500; // world units

    const AudioClipRef& clip() const { return clip_; }
    // A new clip stops the one playing; play() starts it.
    void setClip(AudioClipRef clip);
    float volume() const { return volume_; }
    void setVolume(float volume); // clamped to 0..1
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool loop() const { return loop_; }
    void setLoop(bool loop); // takes effect at the next play()

    // The clip from its beginning, replacing its previous play.
    void play();
    // The clip and every one-shot.
    void stop();
    // `clip` once at volume() x `volumeScale`, overlapping whatever plays.
    void playOneShot(const AudioClipRef& clip, float volumeScale = 1);
    // True while the clip or a one-shot sounds (a paused listener does not end them).
    bool isPlaying() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct AudioSourceFields;
    struct OneShot {
        VoiceId voice;
        float scale;
    };

    bool canPlay() const;
    VoiceId start(const AudioClipRef& clip, float volume, bool loop);
    float heard(float volume) const { return mute_ ? 0.0f : volume; }
    void applyVolume();
    void forgetEnded();

    AudioClipRef clip_;
    float volume_ = 1;
    bool mute_ = false;
    bool loop_ = false;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace wm
