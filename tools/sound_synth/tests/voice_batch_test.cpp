/*
 * Runs VoiceBatch from start to finish and checks the files it leaves or the error it throws.
 * Before each fixture test a temporary directory is filled with a generated WAV and small shell
 * scripts that take the place of the three programs. runBatch then speaks a two-line table through
 * them and turns the outcome into a string, so a test compares either an empty result or a
 * message. The last test needs the installed programs and skips itself without them.
 */
#include "synth_error.h"
#include "voice_batch.h"
#include "wav_file.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using sound_synth::AudioBuffer;
using sound_synth::EspeakTool;
using sound_synth::OpusTool;
using sound_synth::SoxTool;
using sound_synth::SpeechSettings;
using sound_synth::SynthError;
using sound_synth::VoiceBatch;
using sound_synth::VoiceTable;
using sound_synth::WavFile;

namespace fs = std::filesystem;

namespace {

// Stand-ins for espeak-ng, sox and opusenc: the batch's own logic (naming, checks, errors) is
// tested without depending on what the real tools are installed.
class VoiceBatchWithFakeTools : public testing::Test {
protected:
    // Only "out" and the scripts are made here; the batch gets a "work" path that does not exist
    // yet. The 0.8 s of speech is well over VoiceBatch::kMinSeconds (0.25), so a test that changes
    // nothing passes the length check.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / "voice_batch_test";
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "out");
        writeSpeech(0.8);
        // Remembers the previous argument, and when that was -w copies the prepared WAV to the
        // current one. The path is fixed now but the file is read when the script runs, so a test
        // may rewrite the speech after SetUp.
        writeScript("espeak", "for a; do [ \"$prev\" = -w ] && cp \"" + speech().string() +
                                  "\" \"$a\"; prev=$a; done");
        // Arguments after the output, such as the effects, are ignored, so the speech keeps its
        // length.
        writeScript("sox", "cp \"$2\" \"$3\""); // $1 is --no-show-progress
        // After the loop "in" holds the last argument but one and "out" the last, whatever options
        // come before: "--x 1 a.wav b.ogg" copies a.wav to b.ogg. The result is still WAV data, so
        // these tests look only at file names.
        writeScript("opusenc", "for a; do in=$out; out=$a; done; cp \"$in\" \"$out\"");
        writeScript("broken_espeak", "echo 'Error: no voice here' >&2; exit 1");
    }

    fs::path speech() const { return dir_ / "speech.wav"; }

    // Writes a sine tone of the given length: 0.8 s gives 17640 samples, 0.1 s gives 2205.
    void writeSpeech(double seconds) const {
        AudioBuffer audio;
        audio.sampleRate = 22050;
        for (int i = 0; i < static_cast<int>(seconds * 22050); ++i) {
            audio.samples.push_back(static_cast<float>(0.5 * std::sin(i * 0.1)));
        }
        WavFile::write(audio, speech());
    }

    void writeScript(const std::string& name, const std::string& body) const {
        const fs::path path = dir_ / name;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is made executable and run.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
    }

    // Returns the SynthError's text, or an empty string on success; an exception of another type
    // escapes and fails the test.
    std::string runBatch(const std::string& espeakName,
                         const std::string& language = "polish") const {
        const VoiceTable table = VoiceTable::parse(
            "base\tenglish\tpolish\nhello\tHello!\tCześć!\nbye\tBye!\tPa, pa!\n", "lines.tsv");
        const EspeakTool espeak((dir_ / espeakName).string(), dir_);
        const SoxTool sox((dir_ / "sox").string(), dir_);
        const OpusTool opus((dir_ / "opusenc").string(), dir_);
        try {
            // VoiceBatch keeps references to the three tools, so they are locals that outlive it.
            VoiceBatch(espeak, sox, opus, dir_ / "work")
                .run(table, language, SpeechSettings{"pl", 65, 145}, dir_ / "out");
        } catch (const SynthError& error) {
            return error.what();
        }
        return "";
    }

    fs::path dir_;
};

TEST_F(VoiceBatchWithFakeTools, WritesOneClipPerLineNamedByBaseAndLanguage) {
    EXPECT_EQ(runBatch("espeak"), "");
    EXPECT_TRUE(fs::exists(dir_ / "out" / "hello_polish.ogg"));
    EXPECT_TRUE(fs::exists(dir_ / "out" / "bye_polish.ogg"));
    // The table has English text too, but a run speaks only the language it was asked for.
    EXPECT_FALSE(fs::exists(dir_ / "out" / "hello_english.ogg"));
}

TEST_F(VoiceBatchWithFakeTools, AFailingSpeakerNamesTheLineAndQuotesItsMessage) {
    const std::string message = runBatch("broken_espeak");
    // The prefix carries the table line, base and language; the quoted text below comes from the
    // script's stderr.
    EXPECT_NE(message.find("line 2 'hello' (polish): espeak-ng failed (exit 1)"), std::string::npos)
        << message;
    EXPECT_NE(message.find("Error: no voice here"), std::string::npos) << message;
}

TEST_F(VoiceBatchWithFakeTools, RefusesSpeechTooShortToBeTheLine) {
    // Replaces the file the espeak script copies; 0.1 s is under the 0.25 s minimum.
    writeSpeech(0.1);
    const std::string message = runBatch("espeak");
    EXPECT_NE(message.find("s of speech"), std::string::npos) << message;
}

TEST_F(VoiceBatchWithFakeTools, RefusesALanguageTheTableDoesNotHave) {
    const std::string message = runBatch("espeak", "klingon");
    EXPECT_NE(message.find("no column 'klingon'"), std::string::npos) << message;
}

// With the real tools: the two scripts espeak-ng handles least obviously still give speech.
TEST(VoiceBatchWithRealTools, SpeaksArabicAndHindi) {
    if (std::system("command -v espeak-ng >/dev/null && command -v sox >/dev/null && "
                    "command -v opusenc >/dev/null") != 0) {
        GTEST_SKIP() << "espeak-ng, sox or opusenc is not installed";
    }
    const fs::path dir = fs::temp_directory_path() / "voice_batch_real";
    fs::remove_all(dir);
    const VoiceTable table =
        VoiceTable::parse("base\tarabic\thindi\ncow\tأَنَا بَقَرَةٌ! مُوو!\tमैं गाय हूँ! मू!\n", "lines.tsv");
    const EspeakTool espeak("espeak-ng", dir);
    const SoxTool sox("sox", dir);
    const OpusTool opus("opusenc", dir);
    fs::create_directories(dir);
    // "arabic" picks the table column and ends up in the file name, while "ar" belongs to the
    // speech settings.
    VoiceBatch(espeak, sox, opus, dir / "work").run(table, "arabic", {"ar", 65, 140}, dir / "out");
    VoiceBatch(espeak, sox, opus, dir / "work").run(table, "hindi", {"hi", 65, 140}, dir / "out");
    // Over a second and a half of speech at 12 kbit/s (1.5 kB a second).
    EXPECT_GT(fs::file_size(dir / "out" / "cow_arabic.ogg"), 2000u);
    EXPECT_GT(fs::file_size(dir / "out" / "cow_hindi.ogg"), 2000u);
}

} // namespace
