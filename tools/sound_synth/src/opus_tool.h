#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sound_synth {

// opusenc: encodes a WAV as Ogg Opus, which Debian's SDL_mixer plays. Opus always decodes at
// 48 kHz, the rate the game's mixer runs at, so clips load at their exact length (SDL_mixer
// drops the tail of a clip it has to resample on load).
class OpusTool {
public:
    // Speech: a quarter of the size Vorbis needs for the same voice.
    static constexpr int kSpeechKbps = 16;
    // The mono effects and the stereo music loops: below these the spectra of the noisy effects
    // and of the music's highest octave start to drift from the rendered sound.
    static constexpr int kEffectKbps = 32;
    static constexpr int kMusicKbps = 40;

    OpusTool(std::string program, std::filesystem::path workDir);

    // Each throws SynthError quoting opusenc's own message.
    void encodeSpeech(const std::filesystem::path& wav, const std::filesystem::path& output) const;
    void encodeEffect(const std::filesystem::path& wav, const std::filesystem::path& output) const;
    void encodeMusic(const std::filesystem::path& wav, const std::filesystem::path& output) const;

private:
    // `signal` is opusenc's "--speech" or "--music", or null to let it choose.
    void encode(int kbps, const char* signal, const std::filesystem::path& wav,
                const std::filesystem::path& output) const;

    std::string program_;
    std::filesystem::path workDir_;
};

} // namespace sound_synth
