// Cutting opusenc's comments out of a clip leaves a file every Ogg reader takes (its page
// checksum is right) and the same sound, and leaves alone what it does not recognise.

#include "audio_buffer.h"
#include "opus_tags.h"
#include "opus_tool.h"
#include "wav_file.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using sound_synth::AudioBuffer;
using sound_synth::OpusTags;
using sound_synth::OpusTool;
using sound_synth::WavFile;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OpusTags, LeavesWhatIsNotAnOpusCommentPageAlone) {
    const std::string cases[] = {"", "not an ogg file at all", std::string("OggS\0\2", 6),
                                 std::string(200, 'x')};
    for (const std::string& file : cases)
        EXPECT_EQ(OpusTags::withoutComments(file), file);
}

// With the real opusenc and opusdec: a cut clip decodes to the same samples as the uncut one.
TEST(OpusTags, ACutClipDecodesToTheSameSound) {
    if (std::system("command -v opusenc >/dev/null && command -v opusdec >/dev/null") != 0)
        GTEST_SKIP() << "opusenc or opusdec is not installed";
    const fs::path dir = fs::temp_directory_path() / "opus_tags_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    AudioBuffer tone;
    for (int i = 0; i < 22050; ++i)
        tone.samples.push_back(0.3f * float(std::sin(i * 0.05)));
    WavFile::write(tone, dir / "tone.wav");
    const std::string wav = (dir / "tone.wav").string();
    // The same settings as encodeEffect, so only the comments differ.
    const std::string encode = "opusenc --quiet --padding 0 --bitrate " +
                               std::to_string(OpusTool::kEffectKbps) + " " + wav + " " +
                               (dir / "whole.ogg").string();
    ASSERT_EQ(std::system(encode.c_str()), 0);
    OpusTool("opusenc", dir).encodeEffect(dir / "tone.wav", dir / "cut.ogg");

    const std::string whole = readFile(dir / "whole.ogg");
    const std::string cut = readFile(dir / "cut.ogg");
    EXPECT_NE(whole.find("ENCODER="), std::string::npos);
    EXPECT_EQ(cut.find("ENCODER"), std::string::npos);
    EXPECT_NE(cut.find("OpusTags"), std::string::npos);
    for (const char* name : {"whole", "cut"}) {
        const std::string ogg = (dir / (std::string(name) + ".ogg")).string();
        const std::string decoded = (dir / (std::string(name) + ".wav")).string();
        ASSERT_EQ(std::system(("opusdec --quiet --rate 48000 " + ogg + " " + decoded).c_str()), 0)
            << name;
    }
    EXPECT_EQ(readFile(dir / "cut.wav"), readFile(dir / "whole.wav"));
    EXPECT_GT(readFile(dir / "cut.wav").size(), 40000u); // half a second at 48 kHz
}

} // namespace
