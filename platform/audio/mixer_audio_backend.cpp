#include "platform/audio/mixer_audio_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace wm {

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 1024; // a voice id is serial * kMaxChannels + channel

int mixerVolume(float volume) {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(MixerAudioBackend::kFrequency, MIX_DEFAULT_FORMAT, 2,
                            MixerAudioBackend::kBufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_CHANNELS_CHANGE) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

struct MixerAudioBackend::Device {
    int frequency = 0;
    int channels = 0;
    int bytesPerFrame = 0;

    ~Device() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open() {
    if (!openMixer()) {
        // No sound card (or no sound server): the dummy driver keeps timings and code paths.
        Log::info("no sound device ({}); playing through SDL's silent dummy driver",
                  SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openMixer()) {
            Log::warning("the dummy sound driver does not open either ({}); no sound",
                         SDL_GetError());
            return nullptr;
        }
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS); // the game's clips are Opus; Vorbis plays too
    auto device = std::make_shared<Device>();
    Uint16 format = 0;
    Mix_QuerySpec(&device->frequency, &format, &device->channels);
    device->bytesPerFrame = device->channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    Log::info("sound device open: {} Hz, {} channels, driver {}", device->frequency,
              device->channels, SDL_GetCurrentAudioDriver());
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(device)));
}

MixerAudioBackend::MixerAudioBackend(std::shared_ptr<Device> device) : device_(std::move(device)) {
    channelVoice_.assign(std::size_t(Mix_AllocateChannels(kFirstChannels)), 0);
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
}

const char* MixerAudioBackend::driver() const {
    return SDL_GetCurrentAudioDriver();
}

std::optional<DecodedClip> MixerAudioBackend::decode(const std::filesystem::path& file,
                                                     std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        error = Mix_GetError();
        return std::nullopt;
    }
    // Chunks are converted to the device format on load, so their size gives the exact length.
    double seconds = double(chunk->alen) / (double(device_->frequency) * device_->bytesPerFrame);
    auto device = device_;
    std::shared_ptr<const void> data(chunk, [device](Mix_Chunk* c) { Mix_FreeChunk(c); });
    return DecodedClip{seconds, std::move(data)};
}

int MixerAudioBackend::freeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    int count = int(channelVoice_.size());
    if (count >= kMaxChannels) return -1;
    count = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
    channelVoice_.resize(std::size_t(count), 0);
    return Mix_GroupAvailable(-1);
}

VoiceId MixerAudioBackend::play(const AudioClip& clip, float volume, bool loop) {
    auto* chunk = static_cast<Mix_Chunk*>(const_cast<void*>(clip.data()));
    if (clip.backend() != this || !chunk) return 0;
    int channel = freeChannel();
    if (channel < 0) {
        Log::warning("sound '{}' dropped: {} sounds play already", clip.name(), kMaxChannels);
        return 0;
    }
    // While paused a new sound must not blip before the pause reaches its channel.
    Mix_Volume(channel, paused_ ? 0 : mixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::warning("sound '{}' does not start: {}", clip.name(), Mix_GetError());
        return 0;
    }
    if (paused_) {
        Mix_Pause(channel);
        Mix_Volume(channel, mixerVolume(volume));
    }
    VoiceId id = (++serial_) * kMaxChannels + VoiceId(channel);
    channelVoice_[std::size_t(channel)] = id;
    return id;
}

int MixerAudioBackend::channelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    auto channel = std::size_t(voice % kMaxChannels);
    if (channel >= channelVoice_.size() || channelVoice_[channel] != voice) return -1;
    return int(channel);
}

void MixerAudioBackend::stop(VoiceId voice) {
    int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[std::size_t(channel)] = 0;
}

void MixerAudioBackend::setVolume(VoiceId voice, float volume) {
    int channel = channelOf(voice);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

bool MixerAudioBackend::isPlaying(VoiceId voice) const {
    int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

} // namespace wm
