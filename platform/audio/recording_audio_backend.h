#pragma once
// The silent back end: every play is recorded (clip, volume, game time, loop) and voices run
// on the frame clock, so tests and headless runs can ask what sounds, how loud, and for how
// long. Clip lengths come from the files' headers, so they are the real ones.

#include "platform/audio/audio_backend.h"

#include <map>
#include <string>
#include <vector>

namespace wm {

class Clock;

struct RecordedPlay {
    std::string clip;
    float volume = 0; // at the start
    double time = 0;  // game seconds
    bool loop = false;
    VoiceId voice = 0;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::string clip;
        float volume = 0;
        bool loop = false;
        double length = 0; // seconds
        double played = 0; // seconds heard so far, pauses excluded
    };

    // Voices advance with the clock's wall-clock time.
    explicit RecordingAudioBackend(const Clock& clock);

    const char* name() const override { return "recording"; }
    std::optional<DecodedClip> decode(const std::filesystem::path& file,
                                      std::string& error) override;
    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void setPaused(bool paused) override;
    void update() override;

    const std::vector<RecordedPlay>& plays() const { return plays_; }
    // Plays of one clip, in order.
    std::vector<RecordedPlay> playsOf(const std::string& clip) const;
    // Voices that still sound (paused ones included), oldest first.
    std::vector<Voice> voices() const;
    // The voice while it sounds.
    const Voice* voice(VoiceId id) const;
    bool paused() const { return paused_; }
    void clearPlays() { plays_.clear(); }

private:
    void advance();
    bool ended(const Voice& v) const;

    const Clock& clock_;
    std::vector<RecordedPlay> plays_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    double lastTick_ = 0; // wall-clock seconds
    bool paused_ = false;
};

} // namespace wm
