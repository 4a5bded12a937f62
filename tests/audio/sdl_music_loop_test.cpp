// The built music loops: each is exactly its score's loop long as the sound device's back end
// reads it (a clip that lost its end would stumble at every repeat), the wrap from its last
// sample to its first is no bigger a step than the music's ordinary ones, and a looping tune
// streams from its file instead of sitting decoded in memory, a second tune mixed beside it.

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer_audio_backend.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

namespace wm::test {
namespace {

namespace fs = std::filesystem;

// Length of one loop in seconds, worked out from the score: 64 beats at a tempo of 120 give 64 *
// 60 / 120 = 32 s. A score that can't be opened or lacks either key throws, which fails the test
// that asked.
double loopSeconds(const fs::path& score) {
    std::ifstream in(score);
    auto json = nlohmann::json::parse(in);
    return json.at("loop_beats").get<double>() * 60.0 / json.at("tempo").get<double>();
}

// The step between neighbouring frames (the larger of the channels') that 99 % of the steps
// inside the clip stay within.
int ordinaryStep(const Sint16* samples, std::size_t frames, int channels) {
    std::vector<int> steps;
    steps.reserve(frames);
    // Starts at the second frame, since a step needs the one before it: n frames give n - 1 steps.
    // The caller must pass at least two frames, or there would be no element to return.
    for (std::size_t i = 1; i < frames; ++i) {
        int step = 0;
        // Samples are widened to int before the subtraction, so even a swing from -32768 to 32767
        // doesn't overflow.
        for (int c = 0; c < channels; ++c)
            step = std::max(step,
                            std::abs(samples[i * channels + c] - samples[(i - 1) * channels + c]));
        steps.push_back(step);
    }
    // For 1000 steps this is index 990. The division rounds down, so the index stays below the
    // size for any list that isn't empty.
    auto at = steps.begin() + std::ptrdiff_t(steps.size() * 99 / 100);
    // Puts at `at` the value a full sort would put there, without sorting the rest.
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

// Takes each score as the truth and checks its built clip twice: the length the back end's
// decode() reports, then the samples SDL_mixer itself loads. The second pass finds a clip whose
// headers promise more than its data holds, and it supplies the frames for the wrap check.
TEST(BuiltMusic, LoopsAtTheScoresLengthWithoutAJumpAtTheWrap) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = MixerAudioBackend::open();
    ASSERT_TRUE(mixer);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Asks for the format the device really opened with. The pointer cast and the byte arithmetic
    // below hold only for 16-bit samples in native byte order, hence the fatal check.
    ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
    ASSERT_EQ(format, AUDIO_S16SYS);
    EXPECT_EQ(frequency, MixerAudioBackend::kFrequency);
    const fs::path scores = fs::path(MEADOW_SOURCE_SCENES).parent_path() / "assets" / "music";
    int checked = 0;
    for (auto& entry : fs::directory_iterator(scores)) {
        if (entry.path().extension() != ".json") continue;
        auto name = entry.path().stem().string();
        auto file = fs::path(MEADOW_RESOURCES) / "audio" / "Music" / (name + ".ogg");
        std::string error;
        auto decoded = mixer->decode(file, error);
        ASSERT_TRUE(decoded) << name << ": " << error;
        EXPECT_NEAR(decoded->lengthSeconds, loopSeconds(entry.path()), 0.0005) << name;
        // Loads the whole clip, converted to the device's format. The deleter frees it on every
        // way out of the loop body, failed assertions included.
        std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(Mix_LoadWAV(file.string().c_str()),
                                                               Mix_FreeChunk);
        ASSERT_TRUE(chunk) << name << ": " << Mix_GetError();
        // alen counts bytes, and a stereo frame of 16-bit samples takes 4 of them: at 48000 Hz,
        // 192000 bytes last one second.
        EXPECT_NEAR(double(chunk->alen) / (4.0 * frequency), decoded->lengthSeconds, 0.0005)
            << name << " plays as long as its headers say";
        auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        std::size_t frames = chunk->alen / (2 * channels);
        ASSERT_GT(frames, 1u);
        // The jump heard at each repeat, from the last frame to the first. It takes the larger
        // channel, as ordinaryStep() does, so the two can be compared.
        int wrap = 0;
        for (int c = 0; c < channels; ++c)
            wrap = std::max(wrap, std::abs(samples[c] - samples[(frames - 1) * channels + c]));
        EXPECT_LE(wrap, ordinaryStep(samples, frames, channels)) << name << " clicks at the wrap";
        ++checked;
    }
    // Keeps the test from passing on an empty folder. Adding or removing a score means changing
    // this number.
    EXPECT_EQ(checked, 3) << "menu, game and dance";
}

// A failed decode is recorded but doesn't stop the test: the clip then has length 0 and no data.
// The clip is given the mixer's address, so callers declare the mixer first and it is destroyed
// last.
AudioClip clipOf(MixerAudioBackend& mixer, const fs::path& file, const std::string& name) {
    std::string error;
    auto decoded = mixer.decode(file, error);
    EXPECT_TRUE(decoded) << name << ": " << error;
    return AudioClip(name, decoded ? decoded->lengthSeconds : 0, decoded ? decoded->data : nullptr,
                     &mixer);
}

// Up to a second of frames for the stream to open on the decoder thread.
bool streamsWithinASecond(MixerAudioBackend& mixer) {
    // Mix_PlayingMusic() also counts music that is paused, so this wait works for a tune started
    // under a pause too.
    for (int i = 0; i < 100 && !Mix_PlayingMusic(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer.update();
    }
    return Mix_PlayingMusic() != 0;
}

// Up to a second of frames for what a worker decodes.
bool playsWithinASecond(MixerAudioBackend& mixer, VoiceId voice, int channelsBefore) {
    for (int i = 0; i < 100; ++i) {
        mixer.update();
        // Mix_Playing(-1) counts the busy channels but doesn't say whose they are, so the voice
        // itself is asked as well once the count has risen.
        if (Mix_Playing(-1) > channelsBefore) return mixer.isPlaying(voice);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Follows one voice through waiting, streaming, volume, pause and stop, then a second that must
// take a channel because the single music stream is busy. The checks read SDL_mixer's own state
// beside the back end's answers, so a voice that is only reported as playing doesn't pass.
TEST(MusicStream, ALoopingTuneStreamsAndASecondOneIsMixedBesideIt) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = MixerAudioBackend::open();
    ASSERT_TRUE(mixer);
    const fs::path music =
        fs::path(MEADOW_TEST_FIXTURES).parent_path() / "audio" / "clips" / "Music";
    auto game = clipOf(*mixer, music / "game.ogg", "Music/game");
    auto menu = clipOf(*mixer, music / "menu.ogg", "Music/menu");
    EXPECT_NEAR(game.length(), 3.0, 0.0005);

    VoiceId streamed = mixer->play(game, 0.5f, true);
    ASSERT_NE(streamed, 0u);
    EXPECT_TRUE(mixer->isPlaying(streamed)) << "waiting for its stream counts as playing";
    ASSERT_TRUE(streamsWithinASecond(*mixer)) << "the looping tune is on the music stream";
    EXPECT_TRUE(mixer->isPlaying(streamed));
    EXPECT_EQ(Mix_Playing(-1), 0) << "and on no channel";
    // Passing -1 reads the music volume without changing it. A quarter of MIX_MAX_VOLUME (128) is
    // 32.
    mixer->setVolume(streamed, 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);

    mixer->setPaused(true);
    EXPECT_TRUE(Mix_PausedMusic()) << "the host's hold reaches the stream";
    EXPECT_TRUE(mixer->isPlaying(streamed));
    mixer->setPaused(false);
    EXPECT_FALSE(Mix_PausedMusic());

    VoiceId mixed = mixer->play(menu, 0.5f, true);
    ASSERT_NE(mixed, 0u);
    EXPECT_TRUE(mixer->isPlaying(mixed)) << "waiting for its decode counts as playing";
    // The streamed tune uses no channel, so the count to rise above is 0.
    EXPECT_TRUE(playsWithinASecond(*mixer, mixed, 0)) << "the second tune on a channel";
    EXPECT_TRUE(mixer->isPlaying(streamed));

    mixer->stop(streamed);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(mixer->isPlaying(streamed));
    // The second voice has its own life: stopping the stream doesn't end it, so it is stopped by
    // its own id.
    mixer->stop(mixed);
    EXPECT_FALSE(mixer->isPlaying(mixed));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(MusicStream, ATuneStartedWhilePausedWaitsSilently) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = MixerAudioBackend::open();
    ASSERT_TRUE(mixer);
    const fs::path music =
        fs::path(MEADOW_TEST_FIXTURES).parent_path() / "audio" / "clips" / "Music";
    auto game = clipOf(*mixer, music / "game.ogg", "Music/game");
    // Paused before the play, so the stream opens while the hold is already on and must come up
    // paused.
    mixer->setPaused(true);
    VoiceId streamed = mixer->play(game, 0.5f, true);
    ASSERT_NE(streamed, 0u);
    ASSERT_TRUE(streamsWithinASecond(*mixer));
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "its volume is back for the resume";
    mixer->setPaused(false);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(Mix_PausedMusic());
}

} // namespace
} // namespace wm::test
