// Sources through the recorder: what starts, how loud, for how long, and what stops it.

#include "harness/audio_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/trace.h"

#include <fstream>
#include <unistd.h>

namespace wm::test {
namespace {

class AudioSources : public AudioFixture {
protected:
    // Kept in memory for the whole test, so destroyed ones stay readable.
    AudioSource* makeSource(const std::string& name = "Speaker") {
        objects_.push_back(GameObject::create(name));
        return objects_.back()->addComponent<AudioSource>();
    }

private:
    // Destroying an object leaves this reference in place, which is what lets a test go on using
    // the raw pointer from makeSource afterwards.
    std::vector<std::shared_ptr<GameObject>> objects_;
};

TEST_F(AudioSources, PlayRecordsClipVolumeTimeAndLoop) {
    // Moving the clock on first means a recorded time left at zero would not pass the comparison
    // with now().
    stepSeconds(0.5);
    auto* s = makeSource();
    s->setClip(clip("Sounds/beep_500ms"));
    s->setVolume(0.25f);
    s->setLoop(true);
    s->play();
    ASSERT_EQ(recorder().plays().size(), 1u);
    auto p = recorder().plays()[0];
    EXPECT_EQ(p.clip, "Sounds/beep_500ms");
    EXPECT_FLOAT_EQ(p.volume, 0.25f);
    EXPECT_NEAR(p.time, now(), 1e-9);
    EXPECT_TRUE(p.loop);
}

TEST_F(AudioSources, AClipSoundsForExactlyItsLength) {
    step();
    auto* s = makeSource();
    s->playOneShot(clip("Sounds/beep_500ms"));
    double start = now();
    // Stays at -1 if the source is never seen playing, which then fails the lower bound below.
    double lastPlaying = -1;
    while (now() - start < 1.0) {
        if (s->isPlaying()) lastPlaying = now();
        step();
    }
    // Playing is sampled once a frame, so the last frame that hears the clip lies within one frame
    // of its end. For 0.5 s at 60 frames a second that is frame 29, about 0.483 s; at frame 30 it
    // must be silent already.
    EXPECT_GE(lastPlaying - start, 0.5 - 1.0 / 60 - 1e-9);
    EXPECT_LT(lastPlaying - start, 0.5);
}

TEST_F(AudioSources, OneShotsOverlapAndScaleWithTheSourceVolume) {
    auto* s = makeSource();
    s->setVolume(0.5f);
    s->playOneShot(clip("Sounds/beep_500ms"), 0.5f);
    // Six frames are 0.1 s, so the first beep still has 0.4 s to go when the second one joins it.
    step(6);
    s->playOneShot(clip("Sounds/beep_250ms"));
    auto voices = recorder().voices();
    ASSERT_EQ(voices.size(), 2u);
    // A voice's loudness is its own scale times the source volume: 0.5 * 0.5 = 0.25 for the first,
    // and 1 * 0.5 = 0.5 for the second, which was given no scale.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
    // A new source volume reaches voices that are already sounding, and each keeps its own scale,
    // so they become 0.5 and 1.
    s->setVolume(1.0f);
    voices = recorder().voices();
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(voices[1].volume, 1.0f);
}

TEST_F(AudioSources, MuteSilencesWhatPlaysAndUnmuteBringsItBack) {
    auto* s = makeSource();
    s->setClip(clip("Music/menu"));
    s->setVolume(0.4f);
    s->setLoop(true);
    s->play();
    // Muting sends the voice to zero but leaves the source's own 0.4 alone, which is how unmuting
    // can bring it back without another setVolume.
    s->setMute(true);
    ASSERT_EQ(recorder().voices().size(), 1u);
    EXPECT_FLOAT_EQ(recorder().voices()[0].volume, 0.0f);
    EXPECT_TRUE(s->isPlaying()) << "muted is not stopped";
    s->setMute(false);
    EXPECT_FLOAT_EQ(recorder().voices()[0].volume, 0.4f);
}

TEST_F(AudioSources, VolumeStaysWithinZeroAndOne) {
    auto* s = makeSource();
    // Values outside the range are clamped to the nearer end, not refused: -0.3 becomes 0 and 1.7
    // becomes 1.
    for (auto [asked, kept] : {std::pair{-0.3f, 0.0f}, {1.7f, 1.0f}, {0.3f, 0.3f}}) {
        s->setVolume(asked);
        EXPECT_FLOAT_EQ(s->volume(), kept) << asked;
    }
}

TEST_F(AudioSources, StopDisableAndDestroyEndEverySoundOfTheSource) {
    enum class Ender { Stop, Disable, Deactivate, Destroy };
    // Every round uses a new source with a looping clip and a five-second one-shot. Neither could
    // run out within the one frame before the check, so silence is the work of the ender.
    for (Ender ender : {Ender::Stop, Ender::Disable, Ender::Deactivate, Ender::Destroy}) {
        auto* s = makeSource();
        s->setClip(clip("Music/menu"));
        s->setLoop(true);
        s->play();
        s->playOneShot(clip("Sounds/hum_5s"));
        ASSERT_EQ(recorder().voices().size(), 2u);
        switch (ender) {
        case Ender::Stop:
            s->stop();
            break;
        case Ender::Disable:
            s->setEnabled(false);
            break;
        case Ender::Deactivate:
            s->gameObject().setActive(false);
            break;
        case Ender::Destroy:
            GameObject::destroy(&s->gameObject());
            break;
        }
        // One frame passes before the check, so an ending that takes effect only at the close of a
        // frame counts too.
        step();
        EXPECT_TRUE(recorder().voices().empty()) << int(ender);
        // Clears the source away before the next round counts its voices. In the Destroy round
        // this is a second call on the same object, which objects_ still holds.
        GameObject::destroy(&s->gameObject());
        step();
    }
}

TEST_F(AudioSources, PlayOnAwakeStartsTheClipWhenEnabled) {
    loadScene(R"({"objects": [
        {"name": "Music", "components": [
            {"type": "AudioSource", "clip": "Music/menu", "loop": true, "volume": 0.3}]},
        {"name": "Quiet", "components": [
            {"type": "AudioSource", "clip": "Music/game", "playOnAwake": false}]}
    ]})");
    // Only Music starts, as it leaves playOnAwake at its default. Its play already carries the
    // loop and the 0.3, so the fields have to be set before the source is enabled.
    ASSERT_EQ(recorder().plays().size(), 1u);
    EXPECT_EQ(recorder().plays()[0].clip, "Music/menu");
    EXPECT_TRUE(recorder().plays()[0].loop);
    EXPECT_FLOAT_EQ(recorder().plays()[0].volume, 0.3f);
}

TEST_F(AudioSources, AnInactiveOrDestroyedSourcePlaysNothing) {
    auto* s = makeSource();
    s->gameObject().setActive(false);
    s->playOneShot(clip("Sounds/beep_500ms"));
    auto* gone = makeSource("Gone");
    GameObject::destroy(&gone->gameObject());
    // The destruction has to be carried out before the call below, which then reaches a source
    // that is gone from the scene but still in memory.
    step();
    gone->playOneShot(clip("Sounds/beep_500ms"));
    EXPECT_TRUE(recorder().plays().empty());
}

TEST_F(AudioSources, TheListenerPauseHoldsEverySoundUntilResumed) {
    step();
    auto* s = makeSource();
    s->playOneShot(clip("Sounds/beep_500ms"));
    stepSeconds(0.2);
    AudioListener::setPause(true);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(recorder().paused());
    s->playOneShot(clip("Sounds/beep_250ms")); // started while paused: held as well
    // Two seconds would outlast both clips, so two voices left means that paused time does not
    // count towards their length.
    stepSeconds(2.0);
    EXPECT_EQ(recorder().voices().size(), 2u) << "a paused listener ends nothing";
    AudioListener::setPause(false);
    // The beep had played 0.2 s before the pause, so 0.25 s more brings it to 0.45 of its 0.5 s,
    // while the short clip has used up all of its 0.25 s.
    stepSeconds(0.25);
    EXPECT_EQ(recorder().voices().size(), 1u) << "the short one ended, 0.05 s of the beep is left";
    stepSeconds(0.1);
    EXPECT_TRUE(recorder().voices().empty());
}

TEST_F(AudioSources, EverySoundStartedIsTraced) {
    // The process id in the name keeps test processes that run side by side from writing to the
    // same file.
    auto file = std::filesystem::temp_directory_path() /
                ("wm_sound_trace_" + std::to_string(::getpid()) + ".jsonl");
    ASSERT_TRUE(Trace::open(file.string()));
    auto* s = makeSource();
    s->setVolume(0.5f);
    s->playOneShot(clip("Sounds/beep_500ms"));
    s->setClip(clip("Music/menu"));
    s->play();
    s->playOneShot(clip("Sounds/no_such_sound")); // none: nothing starts
    // The trace is closed before it is read, so that its last lines are in the file.
    Trace::close();
    std::ifstream in(file);
    std::vector<nlohmann::json> sounds;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        // Other events share the trace, one JSON object to a line, so only the sound events are
        // gathered.
        if (j["event"] == "sound") sounds.push_back(j);
    }
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the file
    // would stay behind.
    std::filesystem::remove(file);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["clip"], "Sounds/beep_500ms");
    EXPECT_DOUBLE_EQ(sounds[0]["volume"].get<double>(), 0.5);
    EXPECT_EQ(sounds[1]["clip"], "Music/menu");
}

} // namespace
} // namespace wm::test
