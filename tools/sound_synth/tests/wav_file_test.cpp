/*
 * Writes and reads WAV files in the temp directory to check that samples survive 16-bit storage,
 * that too loud ones are clipped, and that other files are refused by name.
 */
#include "synth_error.h"
#include "wav_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using sound_synth::AudioBuffer;
using sound_synth::SynthError;
using sound_synth::WavFile;

namespace {

std::filesystem::path tempWav(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

TEST(WavFile, RoundTripsStereoSixteenBit) {
    AudioBuffer audio;
    audio.sampleRate = 22050;
    audio.channels = 2;
    audio.samples = {0.0f, 0.5f, -0.5f, 0.25f, 0.999f, -0.999f};
    WavFile::write(audio, tempWav("roundtrip.wav"));
    // A 44-byte header, then six samples of two bytes each.
    EXPECT_EQ(std::filesystem::file_size(tempWav("roundtrip.wav")), 44u + 12u);
    const AudioBuffer back = WavFile::read(tempWav("roundtrip.wav"));
    EXPECT_EQ(back.sampleRate, 22050);
    EXPECT_EQ(back.channels, 2);
    ASSERT_EQ(back.samples.size(), audio.samples.size());
    for (std::size_t i = 0; i < audio.samples.size(); ++i) {
        // Storing in 16 bits rounds the values, so two steps of 1/32768 are allowed as the
        // difference.
        EXPECT_NEAR(back.samples[i], audio.samples[i], 1.0 / 16384) << i;
    }
}

// Scaled to 16 bits, 1.7 becomes about 55700, above the largest value of 32767; wrapped around it
// would turn negative and be heard as a loud click. The signs checked here tell clipping from
// wrapping.
TEST(WavFile, ClipsSamplesBeyondFullScaleInsteadOfWrappingAround) {
    AudioBuffer audio;
    audio.samples = {1.7f, -3.0f};
    WavFile::write(audio, tempWav("clip.wav"));
    const AudioBuffer back = WavFile::read(tempWav("clip.wav"));
    EXPECT_GT(back.samples[0], 0.99f);
    EXPECT_LT(back.samples[1], -0.99f);
}

TEST(WavFile, RefusesAFileThatIsNotWavNamingIt) {
    std::ofstream(tempWav("not.wav")) << "hello, I am text";
    try {
        WavFile::read(tempWav("not.wav"));
        FAIL() << "text was read as audio";
    } catch (const SynthError& error) {
        EXPECT_NE(std::string(error.what()).find("not.wav: not a WAV file"), std::string::npos)
            << error.what();
    }
}

} // namespace
