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
    // Speech: wideband (to 8 kHz, all of espeak-ng's formants and the hiss of an "s") in 60 ms
    // frames. Against 16 kbit/s in 20 ms frames the spectrum in third-octave bands drifts 0.4 dB
    // more (3.4 dB per frame against 2.9), for 35% fewer bytes; at 10 kbit/s it drifts 1.1 dB more.
    static constexpr int kSpeechKbps = 12;
    static constexpr int kSpeechFrameMs = 60;
    // The mono effects and the stereo music loops: below these the spectra of the noisy effects
    // and of the music's highest octave start to drift from the rendered sound.
    static constexpr int kEffectKbps = 32;
    // At 32 kbit/s the music's bands between 9 and 12 kHz move by 0.7 to 6 dB.
    static constexpr int kMusicKbps = 40;

    OpusTool(std::string program, std::filesystem::path workDir);

    // Each throws SynthError quoting opusenc's own message.
    void encodeSpeech(const std::filesystem::path& wav, const std::filesystem::path& output) const;
    void encodeEffect(const std::filesystem::path& wav, const std::filesystem::path& output) const;
    void encodeMusic(const std::filesystem::path& wav, const std::filesystem::path& output) const;

private:
    // `signal` is opusenc's "--speech" or "--music", or null to let it choose; `frameMs` 0
    // keeps opusenc's 20 ms.
    void encode(int kbps, const char* signal, int frameMs, const std::filesystem::path& wav,
                const std::filesystem::path& output) const;

    // opusenc's ENCODER comments out of the written file (OpusTags).
    static void dropComments(const std::filesystem::path& file);

    std::string program_;
    std::filesystem::path workDir_;
};

} // namespace sound_synth
