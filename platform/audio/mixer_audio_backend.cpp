#include "platform/audio/mixer_audio_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_decode_queue.h"
#include "platform/audio/ogg_vorbis_info.h"
#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace wm {

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 1024; // a voice id is serial * kMaxChannels + slot
// Slots past the mixer channels: the streamed music, and plays that waited for their clip.
constexpr int kStreamSlot = kMaxChannels - 1;
constexpr int kWaitingSlot = kMaxChannels - 2;
constexpr int kMixChannels = kMaxChannels - 2;
// SDL_mixer's loaders share state: two loads at once now and then fail, so they take turns on
// one thread (and behind one lock for a file that is not Ogg, loaded on the caller's).
constexpr int kDecodeWorkers = 1;
// Later than this after its touch an effect no longer belongs to it.
constexpr std::uint64_t kLatestEffectMsec = 300;

enum ChunkState : int { kUnasked, kDecoding, kReady, kFailed };

std::mutex& loaderLock() {
    static std::mutex lock;
    return lock;
}

// SDL_mixer takes every Ogg file for Vorbis unless told it is Opus.
Mix_Music* openStream(const std::filesystem::path& file) {
    if (auto* opus = Mix_LoadMUSType_RW(SDL_RWFromFile(file.string().c_str(), "rb"), MUS_OPUS, 1))
        return opus;
    return Mix_LoadMUS(file.string().c_str());
}

bool isMusicFile(const std::filesystem::path& file) {
    return file.parent_path().filename() == "Music";
}

// Maps 0..1 onto the mixer's integer range, whose top is 128: 0.5 becomes 64.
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

struct MixerAudioBackend::Clip : std::enable_shared_from_this<Clip> {
    std::filesystem::path file;
    bool music = false;
    std::shared_ptr<Device> device;
    std::atomic<int> state{kUnasked};
    Mix_Chunk* chunk = nullptr; // written by the worker before the state turns ready
    std::string error;          // likewise before it turns failed
    bool warned = false;
    std::atomic<int> streamState{kUnasked}; // music only
    Mix_Music* stream = nullptr;            // written by the worker before it turns ready
    std::string streamError;
    bool streamWarned = false;

    ~Clip() {
        if (state.load() == kReady) Mix_FreeChunk(chunk);
        if (streamState.load() == kReady) Mix_FreeMusic(stream);
    }

    void decode() {
        std::lock_guard lock(loaderLock());
        chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) error = Mix_GetError();
        state.store(chunk ? kReady : kFailed);
    }

    void openMusic() {
        std::lock_guard lock(loaderLock());
        stream = openStream(file);
        if (!stream) streamError = Mix_GetError();
        streamState.store(stream ? kReady : kFailed);
    }

    // After one warning a tune that does not stream is decoded and mixed instead.
    bool streams(const std::string& name) {
        if (streamState.load() != kFailed) return true;
        if (!streamWarned)
            Log::warning("music '{}' does not stream ({}); decoding it instead", name, streamError);
        streamWarned = true;
        return false;
    }

    void warnFailed(const std::string& name) {
        if (warned) return;
        warned = true;
        Log::warning("sound '{}' cannot be decoded ({}): {}; it stays silent", name, file.string(),
                     error);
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

MixerAudioBackend::MixerAudioBackend(std::shared_ptr<Device> device)
    : device_(std::move(device)),
      decodes_(std::make_unique<ClipDecodeQueue>(kDecodeWorkers, SDL_TLSCleanup)) {
    channelVoice_.assign(std::size_t(Mix_AllocateChannels(kFirstChannels)), 0);
    channelClip_.resize(channelVoice_.size());
}

MixerAudioBackend::~MixerAudioBackend() {
    decodes_.reset();
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
}

const char* MixerAudioBackend::driver() const {
    return SDL_GetCurrentAudioDriver();
}

std::optional<DecodedClip> MixerAudioBackend::decode(const std::filesystem::path& file,
                                                     std::string& error) {
    auto clip = std::make_shared<Clip>();
    clip->file = file;
    clip->device = device_;
    std::string headerError;
    if (auto info = OggVorbisInfo::read(file, headerError)) {
        clip->music = isMusicFile(file);
        if (clip->music)
            startOpening(clip);
        else
            startDecoding(clip);
        return DecodedClip{info->seconds(), std::move(clip)};
    }
    // Not Ogg: decoded here, and converted to the device format, so its size gives the length.
    clip->decode();
    if (clip->state.load() != kReady) {
        error = clip->error;
        return std::nullopt;
    }
    double seconds =
        double(clip->chunk->alen) / (double(device_->frequency) * device_->bytesPerFrame);
    return DecodedClip{seconds, std::move(clip)};
}

void MixerAudioBackend::startOpening(const std::shared_ptr<Clip>& clip) {
    clip->streamState.store(kDecoding);
    decodes_->post([weak = std::weak_ptr<Clip>(clip)] {
        if (auto c = weak.lock()) c->openMusic();
    });
}

void MixerAudioBackend::startDecoding(const std::shared_ptr<Clip>& clip) {
    int unasked = kUnasked;
    if (!clip->state.compare_exchange_strong(unasked, kDecoding)) return;
    // A clip whose scene is gone before its turn is not decoded at all.
    decodes_->post([weak = std::weak_ptr<Clip>(clip)] {
        if (auto c = weak.lock()) c->decode();
    });
}

int MixerAudioBackend::freeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0) return channel;
    int count = int(channelVoice_.size());
    if (count >= kMixChannels) return -1;
    count = Mix_AllocateChannels(std::min(count * 2, kMixChannels));
    channelVoice_.resize(std::size_t(count), 0);
    channelClip_.resize(channelVoice_.size());
    return Mix_GroupAvailable(-1);
}

VoiceId MixerAudioBackend::nextVoice(int slot) {
    return (++serial_) * kMaxChannels + VoiceId(slot);
}

VoiceId MixerAudioBackend::play(const AudioClip& clip, float volume, bool loop) {
    auto* raw = static_cast<Clip*>(const_cast<void*>(clip.data()));
    if (clip.backend() != this || !raw) return 0;
    auto body = raw->shared_from_this();
    const bool streamed = body->music && loop && !streamBusy() && body->streams(clip.name());
    if (streamed && body->streamState.load() == kReady) {
        if (VoiceId voice = playStream(clip.name(), *body, volume, nextVoice(kStreamSlot)))
            return voice;
    }
    if (streamed && body->streamState.load() == kDecoding) {
        VoiceId id = nextVoice(kWaitingSlot);
        waiting_.push_back(
            {id, std::move(body), clip.name(), volume, loop, SDL_GetTicks64(), true});
        return id;
    }
    startDecoding(body);
    switch (body->state.load()) {
    case kReady: {
        int channel = startChannel(clip.name(), body->chunk, volume, loop);
        if (channel < 0) return 0;
        VoiceId id = nextVoice(channel);
        own(channel, id, std::move(body));
        return id;
    }
    case kFailed:
        body->warnFailed(clip.name());
        return 0;
    default:
        break;
    }
    VoiceId id = nextVoice(kWaitingSlot);
    waiting_.push_back({id, std::move(body), clip.name(), volume, loop, SDL_GetTicks64(), false});
    return id;
}

bool MixerAudioBackend::streamBusy() const {
    return streamVoice_ != 0 && Mix_PlayingMusic() != 0;
}

VoiceId MixerAudioBackend::playStream(const std::string& name, Clip& clip, float volume,
                                      VoiceId voice) {
    Mix_VolumeMusic(paused_ ? 0 : mixerVolume(volume));
    if (Mix_PlayMusic(clip.stream, -1) < 0) {
        Log::warning("music '{}' does not start: {}", name, Mix_GetError());
        return 0;
    }
    if (paused_) {
        Mix_PauseMusic();
        Mix_VolumeMusic(mixerVolume(volume));
    }
    streamVoice_ = voice;
    streamClip_ = clip.shared_from_this();
    return voice;
}

int MixerAudioBackend::startChannel(const std::string& name, void* chunk, float volume, bool loop) {
    int channel = freeChannel();
    if (channel < 0) {
        Log::warning("sound '{}' dropped: {} sounds play already", name, kMixChannels);
        return -1;
    }
    // While paused a new sound must not blip before the pause reaches its channel.
    Mix_Volume(channel, paused_ ? 0 : mixerVolume(volume));
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0) < 0) {
        Log::warning("sound '{}' does not start: {}", name, Mix_GetError());
        return -1;
    }
    if (paused_) {
        Mix_Pause(channel);
        Mix_Volume(channel, mixerVolume(volume));
    }
    return channel;
}

int MixerAudioBackend::channelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    auto channel = std::size_t(voice % kMaxChannels);
    if (channel == kWaitingSlot) {
        auto late = startedLate_.find(voice);
        if (late == startedLate_.end()) return -1;
        channel = std::size_t(late->second);
    }
    if (channel >= channelVoice_.size() || channelVoice_[channel] != voice) return -1;
    return int(channel);
}

void MixerAudioBackend::stop(VoiceId voice) {
    if (voice != 0 && voice == streamVoice_) {
        Mix_HaltMusic();
        streamVoice_ = 0;
        streamClip_.reset();
        return;
    }
    std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
    int channel = channelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[std::size_t(channel)] = 0;
}

void MixerAudioBackend::setVolume(VoiceId voice, float volume) {
    if (voice != 0 && voice == streamVoice_) {
        Mix_VolumeMusic(mixerVolume(volume));
        return;
    }
    for (auto& w : waiting_)
        if (w.voice == voice) w.volume = volume;
    int channel = channelOf(voice);
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

bool MixerAudioBackend::isPlaying(VoiceId voice) const {
    if (voice != 0 && voice == streamVoice_) return Mix_PlayingMusic() != 0;
    for (auto& w : waiting_)
        if (w.voice == voice) return true;
    int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void MixerAudioBackend::own(int channel, VoiceId voice, std::shared_ptr<Clip> clip) {
    channelVoice_[std::size_t(channel)] = voice;
    channelClip_[std::size_t(channel)] = std::move(clip);
}

void MixerAudioBackend::update() {
    startWaiting();
    // A clip freed while it sounds would be cut off, so each voice holds its clip to its end.
    for (std::size_t channel = 0; channel < channelClip_.size(); ++channel)
        if (channelClip_[channel] && !Mix_Playing(int(channel))) channelClip_[channel].reset();
    if (streamClip_ && !Mix_PlayingMusic()) streamClip_.reset();
    std::erase_if(startedLate_, [this](const auto& late) {
        return channelVoice_[std::size_t(late.second)] != late.first;
    });
}

// False while the stream is still opening; a tune that cannot stream after all is decoded.
bool MixerAudioBackend::startStreamed(Waiting& w) {
    int state = w.clip->streamState.load();
    if (state == kDecoding) return false;
    if (state == kReady && !streamBusy() && playStream(w.name, *w.clip, w.volume, w.voice))
        return true;
    w.clip->streams(w.name);
    w.stream = false;
    startDecoding(w.clip);
    return true;
}

void MixerAudioBackend::startWaiting() {
    const std::uint64_t now = SDL_GetTicks64();
    std::erase_if(waiting_, [&](Waiting& w) {
        if (w.stream && !startStreamed(w)) return false;
        if (w.stream) return true;
        int state = w.clip->state.load();
        if (state == kFailed) w.clip->warnFailed(w.name);
        if (state == kReady) {
            int channel = startChannel(w.name, w.clip->chunk, w.volume, w.loop);
            if (channel >= 0) {
                own(channel, w.voice, w.clip);
                startedLate_[w.voice] = channel;
            }
        }
        if (state == kDecoding && !w.clip->music && now - w.askedAtMsec > kLatestEffectMsec) {
            Log::warning("sound '{}' skipped: not decoded {} ms after it was asked for", w.name,
                         now - w.askedAtMsec);
            return true;
        }
        return state != kDecoding;
    });
}

} // namespace wm
