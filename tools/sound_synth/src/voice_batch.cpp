/*
 * Turns table rows into encoded speech files, one at a time. run() finds the language's column and
 * creates the folders, then speakLine() takes each text through speech, clean-up, a length check
 * and encoding. The first failing row stops the batch; files from earlier rows stay.
 */
#include "voice_batch.h"

#include "synth_error.h"
#include "wav_file.h"

#include <fstream>

namespace sound_synth {

VoiceBatch::VoiceBatch(const EspeakTool& espeak, const SoxTool& sox, const OpusTool& opus,
                       std::filesystem::path workDir)
    : espeak_(espeak), sox_(sox), opus_(opus), workDir_(std::move(workDir)) {}

// Arguments for sox, applied in order. Each "silence 1 0.02 1%" drops the start until sound above
// 1% lasts 0.02 s; the second one works on the reversed sound and so trims the end. The gain comes
// last because trimming and fading can change the peak it normalises to kPeakDb.
std::vector<std::string> VoiceBatch::cleanUpEffects() {
    // The length is unknown after "silence", so the end is faded by fading in the reversed sound.
    return {"silence",
            "1",
            "0.02",
            "1%",
            "reverse",
            "silence",
            "1",
            "0.02",
            "1%",
            "fade",
            "q",
            "0.03",
            "reverse",
            "fade",
            "q",
            "0.01",
            "gain",
            "-n",
            std::to_string(kPeakDb)};
}

void VoiceBatch::speakLine(const std::string& base, const std::string& text,
                           const std::string& language, const SpeechSettings& speech,
                           const std::filesystem::path& outDir) const {
    const std::string stem = base + "_" + language;
    const std::filesystem::path textFile = workDir_ / (stem + ".txt");
    const std::filesystem::path spoken = workDir_ / (stem + ".wav");
    const std::filesystem::path trimmed = workDir_ / (stem + ".trimmed.wav");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // espeak-ng opens it.
    std::ofstream(textFile, std::ios::binary) << text << '\n';
    espeak_.speak(textFile, speech, spoken);
    sox_.convert(spoken, trimmed, cleanUpEffects());
    // Measured after trimming, so surrounding silence cannot hide a line with almost no speech:
    // 0.2 s left is refused.
    const double seconds = WavFile::read(trimmed).seconds();
    if (seconds < kMinSeconds) {
        throw SynthError("only " + std::to_string(seconds) + " s of speech; can voice '" +
                         speech.voice + "' read this text?");
    }
    opus_.encodeSpeech(trimmed, outDir / (stem + ".ogg"));
    std::error_code ignored;
    // Runs only after encoding succeeded; a failed line keeps its intermediate files.
    for (const auto& file : {textFile, spoken, trimmed})
        std::filesystem::remove(file, ignored);
}

int VoiceBatch::run(const VoiceTable& table, const std::string& language,
                    const SpeechSettings& speech, const std::filesystem::path& outDir) const {
    const auto column = table.languageIndex(language);
    if (!column) {
        throw SynthError("the voice-line table has no column '" + language + "'");
    }
    std::filesystem::create_directories(outDir);
    std::filesystem::create_directories(workDir_);
    int count = 0;
    for (const VoiceTable::Row& row : table.rows()) {
        try {
            // The column is in range for each row, because VoiceTable::readRow() demands one text
            // per language.
            speakLine(row.base, row.texts[*column], language, speech, outDir);
        } catch (const SynthError& error) {
            throw SynthError("line " + std::to_string(row.lineNumber) + " '" + row.base + "' (" +
                             language + "): " + error.what());
        }
        ++count;
    }
    return count;
}

} // namespace sound_synth
