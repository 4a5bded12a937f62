#pragma once

#include <filesystem>
#include <string>

namespace sound_synth {

struct SpeechSettings {
    std::string voice = "en";
    int pitch = 65;  // espeak-ng 0..99; a little above the default 50 sounds friendlier
    int speed = 145; // words per minute
};

// espeak-ng: speaks a UTF-8 text file to a WAV file.
class EspeakTool {
public:
    EspeakTool(std::string program, std::filesystem::path workDir);

    // Throws SynthError quoting espeak-ng's own message.
    void speak(const std::filesystem::path& textFile, const SpeechSettings& settings,
               const std::filesystem::path& wav) const;

private:
    std::string program_;
    std::filesystem::path workDir_;
};

} // namespace sound_synth
