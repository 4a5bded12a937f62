// The music player: one for the whole run, fades between the menu and the game music on scene
// changes, and the sound and music switches.

#include "core/audio/audio_manager2.h"
#include "harness/sound_fixture.h"
#include "platform/audio/audio_listener.h"

namespace wm::test {
namespace {

using Events::EventAggregator;
using Events::GameSceneBeingChanged;
using Events::GlobalSettingsChanged;

// A menu player louder than the default, so that its fade down takes frames to watch.
constexpr const char* kMenuScene = R"({"objects": [
    {"name": "Music", "components": [
        {"type": "AudioSource", "clip": "Music/menu", "loop": true, "playOnAwake": false},
        {"type": "AudioManager2", "MainClipVolume": 0.3,
         "MainAudioClip": "Music/menu", "SecondAudioClip": "Music/game"}]}
]})";

// One frame of the music: its volume and the name of its clip, empty when there is none.
struct Sample {
    float volume;
    std::string clip;
};

// The fixture keeps a plain pointer to the first player's AudioSource. It remains usable after
// later scenes are loaded because the player outlives its own scene; a test that destroys the
// player must not use it afterwards.
class MusicPlayer : public SoundFixture {
protected:
    void startInMenu() {
        loadScene(kMenuScene, "Menu");
        // The player gets one frame to start its music before the tests look at it.
        step();
        music = object("Music")->getComponent<AudioSource>();
        ASSERT_TRUE(music);
    }
    void changeScene(const std::string& to, const std::string& from) {
        // The scene is loaded before the change is announced, and the event takes the new scene
        // first and the old one second.
        loadScene(R"({"objects": []})", to);
        EventAggregator::Instance().PublishEvent(GameSceneBeingChanged(to, from));
    }
    // Takes a sample after each step, so the first entry is the state one frame from now and
    // neighbouring entries are one frame apart.
    std::vector<Sample> record(double seconds) {
        std::vector<Sample> samples;
        double end = now() + seconds;
        while (now() < end) {
            step();
            samples.push_back({music->volume(), music->clip() ? music->clip()->name() : ""});
        }
        return samples;
    }
    AudioSource* music = nullptr;
};

TEST_F(MusicPlayer, StartsTheMenuMusicAtItsVolumeAtOnce) {
    startInMenu();
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    EXPECT_EQ(AudioManager2::SetpointVolume(), 0.3f);
    // The source has playOnAwake off, so it is the player that started it.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(AudioManager2::Instance(), object("Music")->getComponent<AudioManager2>());
}

TEST_F(MusicPlayer, IntoAGameSceneItFadesDownSwitchesTrackAndFadesUp) {
    startInMenu();
    changeScene("GameScene1Farm", "SceneSelector");
    auto samples = record(3.0);
    // Finds the first frame with another clip. The samples before it are the fade down, those
    // after it the fade up.
    std::size_t firstGame = 0;
    while (firstGame < samples.size() && samples[firstGame].clip == "Music/menu")
        ++firstGame;
    ASSERT_LT(firstGame, samples.size()) << "the game music never started";
    ASSERT_GT(firstGame, 10u) << "the menu music must fade first";
    for (std::size_t i = 1; i < firstGame; ++i)
        EXPECT_LE(samples[i].volume, samples[i - 1].volume) << "frame " << i;
    // The track may change only once the volume is down to 0.06. At 0.005 a frame, getting there
    // from 0.3 takes 0.24 / 0.005 = 48 frames, far more than the 10 asked for above.
    EXPECT_LE(samples[firstGame].volume, 0.06f + 1e-6f) << "the track changes when quiet";
    // Quiet is noticed only at the next 100 ms check, and the volume keeps falling until then.
    // Seven frames of 0.005 are allowed for that, so the change must come above 0.06 - 0.035 =
    // 0.025.
    EXPECT_GT(samples[firstGame].volume, 0.06f - 0.005f * 7)
        << "at the first 100 ms check after the music is quiet";
    for (std::size_t i = firstGame + 1; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].clip, "Music/game");
        // Limits the rise to 0.005 a frame, so a jump to the full volume would fail even if the
        // final value were right.
        EXPECT_LE(samples[i].volume - samples[i - 1].volume, 0.005f + 1e-5f);
    }
    // From 0.06 to 0.4 takes 68 frames, so both fades fit into the 3 s recorded.
    EXPECT_NEAR(samples.back().volume, 0.4f, 0.005f);
    EXPECT_EQ(AudioManager2::SetpointVolume(), 0.4f);
    auto gamePlays = recorder().playsOf("Music/game");
    ASSERT_EQ(gamePlays.size(), 1u);
    EXPECT_TRUE(gamePlays[0].loop);
}

TEST_F(MusicPlayer, BackFromAGameSceneTheMenuMusicComesInFromSilence) {
    startInMenu();
    changeScene("GameScene1Farm", "SceneSelector");
    stepSeconds(3.0);
    changeScene("SceneSelector", "GameScene1Farm");
    // No frame has passed since the event: the clip and the zero volume are set while it is being
    // handled, with no fade down of the game music.
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    ASSERT_TRUE(music->clip());
    EXPECT_EQ(music->clip()->name(), "Music/menu");
    auto samples = record(2.0);
    EXPECT_NEAR(samples[0].volume, 0.005f, 1e-5f);
    // From 0 to 0.3 takes 60 steps of 0.005, which the 2 s of recording cover.
    EXPECT_NEAR(samples.back().volume, 0.3f, 0.005f);
    // One play from the start and one from the return; the track begins anew instead of resuming.
    EXPECT_EQ(recorder().playsOf("Music/menu").size(), 2u);
}

TEST_F(MusicPlayer, BetweenMenuScenesTheMusicGoesOnUntouched) {
    startInMenu();
    VoiceId voiceBefore = recorder().voices().at(0).id;
    changeScene("SceneSelector", "Menu");
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    ASSERT_EQ(recorder().voices().size(), 1u);
    // A restart would have given a new voice, so the same id shows that the music was never
    // interrupted.
    EXPECT_EQ(recorder().voices()[0].id, voiceBefore) << "no restart";
}

TEST_F(MusicPlayer, WithoutGameMusicTheMenuMusicGoesOnInTheGame) {
    loadScene(R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "Music/menu", "loop": true, "playOnAwake": false},
        {"type": "AudioManager2", "MainClipVolume": 0.1, "MainAudioClip": "Music/menu"}]}]})",
              "Menu");
    step();
    music = object("Music")->getComponent<AudioSource>();
    // This player has no SecondAudioClip. The change must then only raise the volume from 0.1 to
    // the game's 0.4 and leave the track running, which the single play below confirms.
    changeScene("GameScene2Garden", "SceneSelector");
    stepSeconds(3.0);
    EXPECT_EQ(music->clip()->name(), "Music/menu");
    EXPECT_NEAR(music->volume(), 0.4f, 0.005f);
    EXPECT_EQ(recorder().playsOf("Music/menu").size(), 1u);
}

TEST_F(MusicPlayer, TheSwitchesPauseTheListenerAndMuteTheMusic) {
    startInMenu();
    // The listener is paused whenever sound is off, and the music is muted when either switch is
    // off. The four rows cover all combinations and end with both on again.
    struct Case {
        bool soundOn, musicOn, paused, muted;
    } cases[] = {
        {false, true, true, true},
        {true, false, false, true},
        {false, false, true, true},
        {true, true, false, false},
    };
    for (auto& c : cases) {
        GlobalSettings::SoundOn = c.soundOn;
        GlobalSettings::MusicOn = c.musicOn;
        // The event names only SoundOn, yet the music switch has to take effect too.
        EventAggregator::Instance().PublishEvent(GlobalSettingsChanged(false, "SoundOn"));
        EXPECT_EQ(AudioListener::pause(), c.paused) << c.soundOn << c.musicOn;
        EXPECT_EQ(music->mute(), c.muted) << c.soundOn << c.musicOn;
        ASSERT_EQ(recorder().voices().size(), 1u);
        // Muting brings the voice down to volume 0 but keeps it alive, so there is still exactly
        // one.
        EXPECT_EQ(recorder().voices()[0].volume == 0.0f, c.muted);
    }
}

TEST_F(MusicPlayer, SoundOffSilencesSoundsAlreadyPlaying) {
    startInMenu();
    auto go = GameObject::create("Effect");
    go->addComponent<AudioSource>()->playOneShot(clip("Sounds/beep_500ms"));
    GlobalSettings::SoundOn = false;
    EventAggregator::Instance().PublishEvent(GlobalSettingsChanged(false, "SoundOn"));
    // The beep lasts 500 ms and would have ended within this second if the pause did not hold it.
    stepSeconds(1.0);
    EXPECT_EQ(recorder().voices().size(), 2u) << "held by the pause, not ended";
    GlobalSettings::SoundOn = true;
    EventAggregator::Instance().PublishEvent(GlobalSettingsChanged(false, "SoundOn"));
    // After the pause the beep still has its 500 ms to play, so 0.6 s see it out and leave only
    // the music's voice.
    stepSeconds(0.6);
    EXPECT_EQ(recorder().voices().size(), 1u);
}

TEST_F(MusicPlayer, ASecondPlayerInALaterSceneRemovesItselfAndTheMusicGoesOn) {
    startInMenu();
    VoiceId menuVoice = recorder().voices().at(0).id;
    loadScene(R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "Music/game", "loop": true},
        {"type": "AudioManager2", "MainAudioClip": "Music/game"}]}]})",
              "SceneSelector");
    // The second player needs these frames to start and to remove itself; its own source must not
    // leave a voice behind.
    step(2);
    ASSERT_EQ(recorder().voices().size(), 1u);
    EXPECT_EQ(recorder().voices()[0].id, menuVoice);
    EXPECT_EQ(AudioManager2::Instance(), music->gameObject().getComponent<AudioManager2>());
    int players = 0;
    // Counts the players across the whole world, since the right Instance alone would not show
    // that a second one is still around.
    world().forEachObject(
        [&](GameObject& o) { players += o.getComponent<AudioManager2>() != nullptr; });
    EXPECT_EQ(players, 1);
}

TEST_F(MusicPlayer, TheVolumesAreKeptAcrossPlayersOfOneRun) {
    startInMenu();
    changeScene("GameScene1Farm", "SceneSelector");
    stepSeconds(3.0);
    EXPECT_NEAR(*AudioManager2::CurrentVolume(), 0.4f, 0.005f);
    // The first player is destroyed and given a frame to go, so the next scene's player becomes
    // the one in use instead of removing itself.
    GameObject::destroy(&music->gameObject());
    step();
    loadScene(kMenuScene, "SceneSelector");
    step();
    // The scene asks for 0.3, but the 0.4 set by the game scene is shared by the whole run and
    // wins over it.
    EXPECT_EQ(AudioManager2::SetpointVolume(), 0.4f) << "a later player keeps the run's setpoint";
    stepSeconds(2.5);
    EXPECT_NEAR(object("Music")->getComponent<AudioSource>()->volume(), 0.4f, 0.005f);
}

} // namespace
} // namespace wm::test
