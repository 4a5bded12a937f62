// Clip lengths from Ogg Vorbis and Opus headers: the recorder relies on them, so every test that
// waits for a sound to end does too.

#include "platform/audio/ogg_vorbis_info.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>
#include <utility>
#include <vector>

namespace wm::test {
namespace {

std::filesystem::path clips() {
    return std::filesystem::path(MEADOW_TEST_FIXTURES).parent_path() / "audio" / "clips";
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, not
// an error.
std::string bytesOf(const std::string& clip) {
    std::ifstream in(clips() / clip, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string bytesOfPath(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LengthCase {
    const char* clip;
    double seconds;
};

class OggLength : public ::testing::TestWithParam<LengthCase> {};

// The expected lengths are whole sample counts at 44100 Hz, for example 0.25 s is 11025 samples
// and 1.2 s is 52920, so no tolerance is needed.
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

// 0.9 s is 43200 frames at 48 kHz. With a pre-skip of, say, 312 frames counted in, the result
// would be 0.9065 s and the comparison would fail.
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
    // Also catches a clip that could not be read, which arrives here as an empty string, before
    // the fixed offset below is used.
    ASSERT_GT(good.size(), 100u);
    std::string damagedHeader = good;
    // The first page has 28 bytes of page header, so byte 40 is byte 12 of the Vorbis header, the
    // lowest of the sample rate. 44100 turns into 44049, still a plausible rate, so only the
    // checksum gives the damage away.
    damagedHeader[40] ^= 0x55; // inside the first page: its checksum no longer matches
    std::string notVorbis = good;
    // Six letters replace six, so page sizes and all later offsets stay as they were.
    notVorbis.replace(good.find("vorbis"), 6, "theora");
    // Two header pages, then audio.
    std::size_t firstAudioPage = good.find("OggS", good.find("OggS", 1) + 1);
    // The search for the first audio page starts past the "OggS" at offset 0, finds the second
    // page, then the third. Cutting just before the third leaves both header pages whole but no
    // samples.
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
        std::string error;
        EXPECT_FALSE(OggVorbisInfo::parse(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(OggVorbisInfo, AFileCutShortCountsOnlyItsWholePages) {
    std::string cut = bytesOf("Sounds/hum_5s.ogg");
    // Cutting off the last quarter removes the final page, whose position gives the full length.
    // The bounds below are wide because where the remaining pages end depends on the encoder.
    cut.resize(cut.size() * 3 / 4);
    std::string error;
    auto info = OggVorbisInfo::parse(cut, error);
    ASSERT_TRUE(info) << error;
    EXPECT_GT(info->seconds(), 0.5);
    EXPECT_LT(info->seconds(), 5.0);
}

// A long file is read from its two ends only; what it tells must be what the whole file tells,
// also when its end is not a page (then the whole file is read after all).
TEST(OggVorbisInfo, ALongFileReadFromItsEndsTellsWhatTheWholeFileTells) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("wm_ogg_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::pair<std::string, std::string>> files;
    // More than twice 64 KiB, so the first and last 64 KiB cannot overlap and some of the file
    // lies between them.
    for (auto& e : fs::recursive_directory_iterator(fs::path(MEADOW_RESOURCES) / "audio"))
        if (e.path().extension() == ".ogg" && e.file_size() > 2 * 65536)
            files.push_back({e.path().filename().string(), bytesOfPath(e.path())});
    // Also guards files.front() below, which needs at least one entry.
    ASSERT_FALSE(files.empty()) << "no long clip shipped";
    // 70000 bytes of junk exceed 65536, so the last 64 KiB contains no page at all.
    files.push_back({"junk_after.ogg", files.front().second + std::string(70000, 'x')});
    // 140000 zero bytes exceed 131072 by themselves, so this file counts as long however short its
    // clip is.
    files.push_back({"short_then_junk.ogg", bytesOf("Sounds/hum_5s.ogg") + std::string(140000, 0)});
    for (auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read back.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        std::string error, wholeError;
        auto read = OggVorbisInfo::read(dir / name, error);
        auto whole = OggVorbisInfo::parse(bytes, wholeError);
        ASSERT_TRUE(whole) << wholeError;
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->frames, whole->frames);
        EXPECT_EQ(read->sampleRate, whole->sampleRate);
        EXPECT_EQ(read->channels, whole->channels);
        // The junk files have no page in their last 64 KiB, so their ends alone cannot give the
        // length.
        if (name.find("junk") != std::string::npos) continue;
        // A real file needs no more than its ends.
        auto ends =
            OggVorbisInfo::parse(bytes.substr(0, 65536), bytes.substr(bytes.size() - 65536), error);
        // Comparing read() with the whole file would not reveal a needless full read; parsing just
        // the ends does. An Ogg page is at most 65307 bytes, so the last 64 KiB holds the final
        // page whole.
        ASSERT_TRUE(ends) << error;
        EXPECT_EQ(ends->frames, whole->frames);
    }
    fs::remove_all(dir);
}

TEST(OggVorbisInfo, AMissingFileSaysSo) {
    std::string error;
    EXPECT_FALSE(OggVorbisInfo::read(clips() / "Sounds/no_such_sound.ogg", error));
    // The message must speak of opening, which tells a missing file from one that was read and
    // refused.
    EXPECT_NE(error.find("open"), std::string::npos) << error;
}

} // namespace
} // namespace wm::test
