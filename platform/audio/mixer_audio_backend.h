#pragma once
// The sound device through SDL_mixer. Every clip is decoded into the device's format when it
// loads, so a play starts within one device buffer (512 frames, about 11 ms at 48 kHz).
// The mixer runs at 48 kHz, the rate Opus decodes at: SDL_mixer drops the last few hundredths
// of a second of a clip it resamples while loading it, so the game's clips (all Opus) are
// loaded unresampled, at their exact length, and SDL converts for a device at another rate.
// Without a sound card it opens SDL's dummy driver: the game runs the same, silently.

#include "platform/audio/audio_backend.h"

#include <memory>
#include <vector>

namespace wm {

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kBufferFrames = 512;
    static constexpr int kFrequency = 48000; // frames per second

    // The open device; null, with the reason logged, when not even the dummy driver opens.
    static std::unique_ptr<MixerAudioBackend> open();
    ~MixerAudioBackend() override;

    const char* name() const override { return "SDL_mixer"; }
    std::optional<DecodedClip> decode(const std::filesystem::path& file,
                                      std::string& error) override;
    VoiceId play(const AudioClip& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void setPaused(bool paused) override;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const char* driver() const;

    struct Device; // the open device; closes after the last decoded clip is freed

private:
    explicit MixerAudioBackend(std::shared_ptr<Device> device);
    int channelOf(VoiceId voice) const; // -1 when the voice is over
    int freeChannel();

    std::shared_ptr<Device> device_;
    std::vector<VoiceId> channelVoice_; // the voice last started on each mixer channel
    std::uint64_t serial_ = 0;
    bool paused_ = false;
};

} // namespace wm
