// Effects decoded on worker threads: a play asked for before its clip is ready starts on a mixer
// channel once it is, one stopped while waiting never starts, and one whose clip is let go
// while it sounds plays to its end.

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer_audio_backend.h"

#include <SDL_mixer.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace wm::test {
namespace {

namespace fs = std::filesystem;

fs::path clips() {
    return fs::path(MEADOW_TEST_FIXTURES).parent_path() / "audio" / "clips";
}

class ClipDecode : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer = MixerAudioBackend::open();
        ASSERT_TRUE(mixer);
    }

    AudioClip clip(const std::string& name) {
        std::string error;
        auto decoded = mixer->decode(clips() / (name + ".ogg"), error);
        EXPECT_TRUE(decoded) << name << ": " << error;
        return AudioClip(name, decoded ? decoded->lengthSeconds : 0,
                         decoded ? decoded->data : nullptr, mixer.get());
    }

    // Frames of 10 ms until a mixer channel plays, at most a second.
    bool channelStartsWithinASecond() {
        for (int i = 0; i < 100; ++i) {
            mixer->update();
            if (Mix_Playing(-1) > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<MixerAudioBackend> mixer;
};

TEST_F(ClipDecode, APlayAskedForAtOnceStartsWhenItsClipIsReady) {
    auto hum = clip("Sounds/hum_5s_opus");
    EXPECT_NEAR(hum.length(), 5.0, 0.0005) << "the length is known before the decode";
    VoiceId voice = mixer->play(hum, 0.5f, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(mixer->isPlaying(voice));
    ASSERT_TRUE(channelStartsWithinASecond());
    EXPECT_TRUE(mixer->isPlaying(voice)) << "the waiting voice is the one on the channel";
    mixer->stop(voice);
    EXPECT_FALSE(mixer->isPlaying(voice));
    EXPECT_EQ(Mix_Playing(-1), 0) << "stopping the waited voice halts its channel";
}

TEST_F(ClipDecode, AVoiceStoppedWhileWaitingNeverStarts) {
    auto first = clip("Talks/hello_opus");
    auto second = clip("Sounds/hum_5s_opus");
    VoiceId stopped = mixer->play(first, 1, false);
    mixer->stop(stopped);
    EXPECT_FALSE(mixer->isPlaying(stopped));
    VoiceId kept = mixer->play(second, 1, true);
    ASSERT_TRUE(channelStartsWithinASecond());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    mixer->update();
    EXPECT_EQ(Mix_Playing(-1), 1) << "only the voice not stopped plays";
    EXPECT_FALSE(mixer->isPlaying(stopped));
    EXPECT_TRUE(mixer->isPlaying(kept));
}

TEST_F(ClipDecode, AClipLetGoWhileItSoundsPlaysOn) {
    VoiceId voice = 0;
    {
        auto hum = clip("Sounds/hum_5s_opus");
        voice = mixer->play(hum, 0.5f, false);
    }
    ASSERT_TRUE(channelStartsWithinASecond());
    mixer->update();
    EXPECT_EQ(Mix_Playing(-1), 1) << "a voice line's clip is often let go as it starts";
    EXPECT_TRUE(mixer->isPlaying(voice));
}

} // namespace
} // namespace wm::test
