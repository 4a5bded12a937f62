// The older music player: its own target volume, quieter in the game scenes, and a swap to the
// game music that remembers the track it replaced.

#include "core/audio/audio_manager.h"
#include "harness/sound_fixture.h"
#include "platform/audio/audio_listener.h"

namespace wm::test {
namespace {

using Events::EventAggregator;
using Events::GameSceneBeingChanged;
using Events::GlobalSettingsChanged;

// Drives the player by publishing scene and settings events, then checks the AudioSource beside it
// and the recorder's list of plays. Each test begins with startInMenu, which fills music and
// player. changeScene then loads another scene and publishes the event, and the tests go on
// reading those same two raw pointers, so they rely on the first Music object outliving scene
// loads.
class OlderMusicPlayer : public SoundFixture {
protected:
    void startInMenu(bool withGameMusic) {
        std::string second = withGameMusic ? R"(, "SecondAudioClip": "Music/game")" : "";
        loadScene(R"({"objects": [{"name": "Music", "components": [
            {"type": "AudioSource", "clip": "Music/menu", "loop": true, "volume": 0.4,
             "playOnAwake": false},
            {"type": "AudioManager")" +
                      second + "}]}]}",
                  "Menu");
        step();
        music = object("Music")->getComponent<AudioSource>();
        player = object("Music")->getComponent<AudioManager>();
    }
    // The new scene is loaded before the event goes out. The event takes the new scene's name
    // first and the old one second.
    void changeScene(const std::string& to, const std::string& from) {
        loadScene(R"({"objects": []})", to);
        EventAggregator::Instance().PublishEvent(GameSceneBeingChanged(to, from));
    }
    std::string clipName() { return music->clip() ? music->clip()->name() : ""; }
    AudioSource* music = nullptr;
    AudioManager* player = nullptr;
};

TEST_F(OlderMusicPlayer, SwapsToTheGameMusicWhenQuietAndBackToTheOneItReplaced) {
    startInMenu(true);
    changeScene("GameScene3Pond", "SceneSelector");
    EXPECT_FLOAT_EQ(player->currentVolume, 0.4f);
    double start = now();
    // The 3 s bound keeps a player that never swaps from hanging the test; the assertion after the
    // loop reports it instead.
    while (clipName() == "Music/menu" && now() - start < 3)
        step();
    ASSERT_EQ(clipName(), "Music/game");
    EXPECT_LE(music->volume(), 0.06f + 1e-6f);
    // 0.4 down to 0.06 at 0.005 a frame: 68 frames, then the next 100 ms check.
    EXPECT_GE(now() - start, 67.0 / 60);
    EXPECT_LE(now() - start, 68.0 / 60 + 0.1 + 1e-6);
    // At 0.005 a frame, 60 frames can cover 0.3, far more than the 0.04 left between 0.06 and
    // 0.02.
    stepSeconds(1.0);
    EXPECT_NEAR(music->volume(), 0.02f, 0.005f);
    EXPECT_FLOAT_EQ(player->setpointVolume, 0.02f);

    changeScene("SceneSelector", "GameScene3Pond");
    // No frame is stepped here: the way back swaps tracks at once, while the way out waits for
    // quiet.
    EXPECT_EQ(clipName(), "Music/menu");
    EXPECT_FLOAT_EQ(player->setpointVolume, 0.4f);
    stepSeconds(2.0);
    EXPECT_NEAR(music->volume(), 0.4f, 0.005f);
    // One play in the menu and one on the return. The source has playOnAwake off, so the first is
    // not its own doing.
    EXPECT_EQ(recorder().playsOf("Music/menu").size(), 2u);
    EXPECT_EQ(recorder().playsOf("Music/game").size(), 1u);
}

TEST_F(OlderMusicPlayer, WithOneTrackItOnlyTurnsTheMusicDownInTheGame) {
    startInMenu(false);
    changeScene("GameScene3Pond", "SceneSelector");
    stepSeconds(2.0);
    EXPECT_EQ(clipName(), "Music/menu");
    EXPECT_NEAR(music->volume(), 0.02f, 0.005f);
    changeScene("SceneSelector", "GameScene3Pond");
    stepSeconds(2.0);
    EXPECT_NEAR(music->volume(), 0.4f, 0.005f);
    // With no second track the menu music is never started again; only its volume moves.
    EXPECT_EQ(recorder().playsOf("Music/menu").size(), 1u);
}

TEST_F(OlderMusicPlayer, HonoursTheSwitchesLikeTheNewerPlayer) {
    startInMenu(false);
    GlobalSettings::MusicOn = false;
    EventAggregator::Instance().PublishEvent(GlobalSettingsChanged(false, "MusicOn"));
    EXPECT_TRUE(music->mute());
    // Switching music off mutes this one source and leaves the listener running, whereas switching
    // sound off pauses the listener too.
    EXPECT_FALSE(AudioListener::pause());
    GlobalSettings::SoundOn = false;
    GlobalSettings::MusicOn = true;
    EventAggregator::Instance().PublishEvent(GlobalSettingsChanged(false, "SoundOn"));
    EXPECT_TRUE(music->mute());
    EXPECT_TRUE(AudioListener::pause());
}

TEST_F(OlderMusicPlayer, ALaterCopyRemovesItself) {
    startInMenu(false);
    loadScene(R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "Music/game"}, {"type": "AudioManager"}]}]})",
              "SceneSelector");
    // Two frames give the second Music object time to remove itself, so its clip must not be among
    // the voices.
    step(2);
    EXPECT_EQ(AudioManager::Instance(), player);
    ASSERT_EQ(recorder().voices().size(), 1u);
    EXPECT_EQ(recorder().voices()[0].clip, "Music/menu");
}

} // namespace
} // namespace wm::test
