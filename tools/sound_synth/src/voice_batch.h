#pragma once

#include "espeak_tool.h"
#include "opus_tool.h"
#include "sox_tool.h"
#include "voice_table.h"

#include <filesystem>
#include <string>

namespace sound_synth {

// Speaks every line of the table in one language: espeak-ng, then sox trims the silence that
// espeak-ng leaves around a line, fades the edges and sets the level, and opusenc encodes Ogg Opus.
class VoiceBatch {
public:
    static constexpr double kPeakDb = -4.0;     // voice sits a little above the effects (-6)
    static constexpr double kMinSeconds = 0.25; // shorter means espeak-ng could not read the text

    VoiceBatch(const EspeakTool& espeak, const SoxTool& sox, const OpusTool& opus,
               std::filesystem::path workDir);

    // Writes <outDir>/<base>_<language>.ogg for every row; throws SynthError naming the line.
    int run(const VoiceTable& table, const std::string& language, const SpeechSettings& speech,
            const std::filesystem::path& outDir) const;

private:
    void speakLine(const std::string& base, const std::string& text, const std::string& language,
                   const SpeechSettings& speech, const std::filesystem::path& outDir) const;
    static std::vector<std::string> cleanUpEffects();

    const EspeakTool& espeak_;
    const SoxTool& sox_;
    const OpusTool& opus_;
    std::filesystem::path workDir_;
};

} // namespace sound_synth
