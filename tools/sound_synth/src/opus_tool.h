#pragma once

#include <filesystem>
#include <string>

namespace sound_synth {

// opusenc: encodes a WAV of speech as Ogg Opus, a quarter of the size Vorbis needs for the
// same voice. Debian's SDL_mixer plays it.
class OpusTool {
public:
    static constexpr int kSpeechKbps = 16;

    OpusTool(std::string program, std::filesystem::path workDir);

    // Throws SynthError quoting opusenc's own message.
    void encodeSpeech(const std::filesystem::path& wav, const std::filesystem::path& output) const;

private:
    std::string program_;
    std::filesystem::path workDir_;
};

} // namespace sound_synth
