// Clip lengths from Ogg Vorbis and Opus headers: the recorder relies on them, so every test that
// waits for a sound to end does too.

#include "platform/audio/ogg_vorbis_info.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace wm::test {
namespace {

std::filesystem::path clips() {
    return std::filesystem::path(MEADOW_TEST_FIXTURES).parent_path() / "audio" / "clips";
}

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, which the callers' own checks then catch.
std::string bytesOf(const std::string& clip) {
    std::ifstream in(clips() / clip, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LengthCase {
    const char* clip;
    double seconds;
};

class OggLength : public ::testing::TestWithParam<LengthCase> {};

// The length comes from counting samples, not from a rounded duration: 0.25 s at 44100 Hz is 11025
// samples. That is why the comparison can be this strict.
TEST_P(OggLength, IsTheExactSampleCountOverTheRate) {
    std::string error;
    auto info = OggVorbisInfo::read(clips() / GetParam().clip, error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->sampleRate, 44100);
    EXPECT_EQ(info->channels, 1);
    EXPECT_DOUBLE_EQ(info->seconds(), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(TestClips, OggLength,
                         ::testing::Values(LengthCase{"Sounds/beep_250ms.ogg", 0.25},
                                           LengthCase{"Sounds/beep_500ms.ogg", 0.5},
                                           LengthCase{"Sounds/hum_5s.ogg", 5.0},
                                           LengthCase{"Talks/hello_english.ogg", 0.8},
                                           LengthCase{"Talks/hello_polish.ogg", 1.2},
                                           LengthCase{"Music/menu.ogg", 2.0}));

// Opus positions count at 48 kHz whatever rate was recorded, and they include the pre-skip samples
// a decoder throws away. Those must be taken off, which leaves 43200 samples for 0.9 s.
TEST(OggVorbisInfo, AnOpusVoiceLineCountsAt48kHzWithoutTheEncodersPreSkip) {
    std::string error;
    auto info = OggVorbisInfo::read(clips() / "Talks/hello_opus.ogg", error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->sampleRate, 48000);
    EXPECT_EQ(info->channels, 1);
    EXPECT_DOUBLE_EQ(info->seconds(), 0.9);
}

TEST(OggVorbisInfo, RefusesWhatIsNotAWholeVorbisStream) {
    std::string good = bytesOf("Sounds/beep_500ms.ogg");
    ASSERT_GT(good.size(), 100u);
    std::string damagedHeader = good;
    // A Vorbis stream's first page has 27 header bytes, one segment length and a 30-byte packet,
    // 58 in all, so byte 40 falls within the packet. XOR with a non-zero value is sure to change
    // it.
    damagedHeader[40] ^= 0x55; // inside the first page: its checksum no longer matches
    std::string notVorbis = good;
    // The new name has as many letters as the old, so everything after it keeps its offset.
    notVorbis.replace(good.find("vorbis"), 6, "theora");
    // Two header pages, then audio.
    std::size_t firstAudioPage = good.find("OggS", good.find("OggS", 1) + 1);
    // The searches above step over the first two pages to the start of the third, so the last case
    // holds complete headers and not one page of audio to take a length from.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "this is not an Ogg Vorbis file\n"},
        {"damaged first page", damagedHeader},
        {"another codec", notVorbis},
        {"only the headers", good.substr(0, firstAudioPage)},
    };
    for (auto& c : cases) {
        // Declared inside the loop so that a message left by an earlier case cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(OggVorbisInfo::parse(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(OggVorbisInfo, AFileCutShortCountsOnlyItsWholePages) {
    std::string cut = bytesOf("Sounds/hum_5s.ogg");
    // Keeps the first three quarters of the bytes. Where the last whole page then ends depends on
    // how the encoder laid out its pages, hence the wide bounds below instead of an exact length.
    cut.resize(cut.size() * 3 / 4);
    std::string error;
    auto info = OggVorbisInfo::parse(cut, error);
    ASSERT_TRUE(info) << error;
    EXPECT_GT(info->seconds(), 0.5);
    EXPECT_LT(info->seconds(), 5.0);
}

TEST(OggVorbisInfo, AMissingFileSaysSo) {
    std::string error;
    EXPECT_FALSE(OggVorbisInfo::read(clips() / "Sounds/no_such_sound.ogg", error));
    // The message is matched by the word "open" alone, so it may be reworded as long as that word
    // stays.
    EXPECT_NE(error.find("open"), std::string::npos) << error;
}

} // namespace
} // namespace wm::test
