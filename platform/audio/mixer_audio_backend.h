#pragma once
// The sound device through SDL_mixer. Effects and voice lines are decoded into the device's
// format on a decoder thread from the moment a scene names them, so the main thread never waits
// for a decoder and a play starts within one device buffer (512 frames, about 11 ms at 48 kHz).
// A sound asked for before its clip is decoded starts as soon as it is; an effect still not
// decoded after a touch's worth of delay is skipped with one warning.
// Music ("Music/<name>") is not decoded up front: a looping play streams it from its file
// (SDL_mixer's single music stream, gapless at the wrap); a second tune while the stream is
// taken, or a tune played once, is decoded on that thread and mixed like an effect.
// The mixer runs at 48 kHz, the rate Opus decodes at: SDL_mixer drops the last few hundredths
// of a second of a clip it resamples while loading it, so the game's clips (all Opus) are
// loaded unresampled, at their exact length, and SDL converts for a device at another rate.
// Without a sound card it opens SDL's dummy driver: the game runs the same, silently.

#include "platform/audio/audio_backend.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace wm {

class ClipDecodeQueue;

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
    void update() override;

    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const char* driver() const;

    struct Device; // the open device; closes after the last decoded clip is freed
    struct Clip;   // what decode() makes of a file

private:
    struct Waiting { // a play asked for before its clip was decoded
        VoiceId voice;
        std::shared_ptr<Clip> clip;
        std::string name;
        float volume;
        bool loop;
        std::uint64_t askedAtMsec;
        bool stream; // waits for its music stream to open
    };

    explicit MixerAudioBackend(std::shared_ptr<Device> device);
    int channelOf(VoiceId voice) const; // -1 when the voice is over
    int freeChannel();
    VoiceId nextVoice(int slot);
    void startDecoding(const std::shared_ptr<Clip>& clip);
    bool streamBusy() const;
    void startOpening(const std::shared_ptr<Clip>& clip);
    VoiceId playStream(const std::string& name, Clip& clip, float volume, VoiceId voice);
    bool startStreamed(Waiting& waiting);
    int startChannel(const std::string& name, void* chunk, float volume, bool loop);
    void startWaiting();
    void own(int channel, VoiceId voice, std::shared_ptr<Clip> clip);

    std::shared_ptr<Device> device_;
    std::unique_ptr<ClipDecodeQueue> decodes_;
    std::vector<VoiceId> channelVoice_;              // the voice last started on each mixer channel
    std::vector<std::shared_ptr<Clip>> channelClip_; // and its clip, held while it sounds
    std::shared_ptr<Clip> streamClip_;
    std::vector<Waiting> waiting_;
    std::unordered_map<VoiceId, int> startedLate_; // channel of each voice that waited
    VoiceId streamVoice_ = 0;
    std::uint64_t serial_ = 0;
    bool paused_ = false;
};

} // namespace wm
