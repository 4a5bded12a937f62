#pragma once
// The seam between the game's sound sources and whatever makes the noise: the sound device
// (SDL_mixer) or a recorder for tests and headless runs. A voice is one play in flight; its id
// stays safe to use after the voice has ended (calls on it then do nothing).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace wm {

class AudioClip;

using VoiceId = std::uint64_t; // 0: no voice

// What a back end made of a sound file.
struct DecodedClip {
    double lengthSeconds = 0;
    std::shared_ptr<const void> data; // back-end specific, may be empty
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    // The sound stored in `file`; nothing, with the reason in `error`, when it cannot be read.
    virtual std::optional<DecodedClip> decode(const std::filesystem::path& file,
                                              std::string& error) = 0;

    // Starts `clip` at `volume` (0..1); 0 when it cannot play.
    virtual VoiceId play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // True from play() until the clip ends or is stopped; a paused voice still counts.
    virtual bool isPlaying(VoiceId voice) const = 0;

    // The listener's pause: every voice holds, those started later included.
    virtual void setPaused(bool paused) = 0;

    // Once per frame, at its end.
    virtual void update() {}
};

} // namespace wm
