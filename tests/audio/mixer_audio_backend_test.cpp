// The device back end, opened on SDL's dummy driver so it runs on machines without a sound card
// (and never plays aloud on the ones that have one).

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_audio_backend.h"
#include "platform/runtime/runtime.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <utility>

namespace wm::test {
namespace {

// parent_path() drops the last component, so "x/fixtures" becomes "x/audio/clips". With a trailing
// slash it would drop only the slash and give "x/fixtures/audio/clips".
std::filesystem::path clips() {
    return std::filesystem::path(MEADOW_TEST_FIXTURES).parent_path() / "audio" / "clips";
}

class MixerBackend : public ::testing::Test {
protected:
    // SDL reads the variable when its audio starts, so it has to be set before a test opens the
    // mixer. The final 1 overwrites a driver chosen in the environment.
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(MixerBackend, DecodesOpusClipsToTheirExactLength) {
    auto mixer = MixerAudioBackend::open();
    ASSERT_TRUE(mixer);
    // Resampled on load, SDL_mixer would drop about 60 ms of each; the game's clips are all Opus.
    const std::pair<const char*, double> cases[] = {{"Sounds/hum_5s_opus.ogg", 5.0},
                                                    {"Talks/hello_opus.ogg", 0.9}};
    for (auto& [clip, seconds] : cases) {
        std::string error;
        auto decoded = mixer->decode(clips() / clip, error);
        ASSERT_TRUE(decoded) << clip << ": " << error;
        // Half a millisecond is 24 samples at 48 kHz, far tighter than the 60 ms that resampling
        // would lose.
        EXPECT_NEAR(decoded->lengthSeconds, seconds, 0.0005) << clip;
    }
}

TEST_F(MixerBackend, DecodesAndPlaysUntilStopped) {
    auto mixer = MixerAudioBackend::open();
    ASSERT_TRUE(mixer);
    EXPECT_STREQ(mixer->driver(), "dummy");
    std::string error;
    auto decoded = mixer->decode(clips() / "Sounds/hum_5s.ogg", error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_NEAR(decoded->lengthSeconds, 5.0, 0.05) << "a Vorbis clip at 44.1 kHz plays too";
    // The clip receives a plain pointer to the mixer. Locals are destroyed in reverse order, so
    // declaring the mixer first lets it outlive the clip.
    AudioClip hum("Sounds/hum_5s", decoded->lengthSeconds, decoded->data, mixer.get());
    VoiceId first = mixer->play(hum, 0.5f, false);
    VoiceId second = mixer->play(hum, 0.5f, true);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(mixer->isPlaying(first));
    mixer->setPaused(true);
    EXPECT_TRUE(mixer->isPlaying(first)) << "paused is still playing";
    mixer->setPaused(false);
    // Both voices play the same clip, so stopping one must go by its id and leave the other
    // running.
    mixer->stop(first);
    EXPECT_FALSE(mixer->isPlaying(first));
    EXPECT_TRUE(mixer->isPlaying(second));
    mixer->stop(second);
    EXPECT_FALSE(mixer->isPlaying(second));
}

TEST_F(MixerBackend, ManySoundsAtOnceGetChannelsAndOldIdsStayHarmless) {
    auto mixer = MixerAudioBackend::open();
    ASSERT_TRUE(mixer);
    std::string error;
    auto decoded = mixer->decode(clips() / "Sounds/hum_5s.ogg", error);
    ASSERT_TRUE(decoded) << error;
    AudioClip hum("Sounds/hum_5s", decoded->lengthSeconds, decoded->data, mixer.get());
    std::vector<VoiceId> voices;
    // A hundred is well above the 8 channels SDL_mixer starts with, so the back end has to provide
    // more.
    for (int i = 0; i < 100; ++i)
        voices.push_back(mixer->play(hum, 0.1f, false));
    // Checked only after all have started, so a voice whose channel was taken by a later one would
    // show up. The clip lasts five seconds, long enough that none should end by itself meanwhile.
    for (VoiceId v : voices)
        EXPECT_TRUE(mixer->isPlaying(v));
    mixer->stop(voices[0]);
    VoiceId reused = mixer->play(hum, 0.1f, false);
    EXPECT_TRUE(mixer->isPlaying(reused));
    EXPECT_FALSE(mixer->isPlaying(voices[0])) << "a channel's new voice is not the old one";
    mixer->stop(voices[0]); // must not stop the new voice on that channel
    EXPECT_TRUE(mixer->isPlaying(reused));
}

TEST_F(MixerBackend, ABrokenFileIsAnErrorNotAClip) {
    auto mixer = MixerAudioBackend::open();
    ASSERT_TRUE(mixer);
    std::string error;
    EXPECT_FALSE(mixer->decode(clips() / "Sounds/broken.ogg", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(MixerBackend, ARunThatSelectsTheDeviceGetsTheMixer) {
    // The selected output is static state shared by the whole process, so the earlier choice is
    // kept to be put back below.
    auto before = AudioSystem::selectedOutput();
    AudioSystem::selectOutput(AudioOutput::Device);
    {
        // Created after the selection and destroyed at the end of the inner block, before the
        // earlier output is selected again.
        Runtime runtime;
        ASSERT_TRUE(AudioSystem::current());
        EXPECT_EQ(AudioSystem::current()->recording(), nullptr);
        EXPECT_STREQ(AudioSystem::current()->backend().name(), "SDL_mixer");
    }
    AudioSystem::selectOutput(before);
}

} // namespace
} // namespace wm::test
