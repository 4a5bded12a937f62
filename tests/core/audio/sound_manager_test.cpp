// The per-component sound player: one sound object per accepted play, awaits that end with the
// clip or with the owner, and the minimum replay interval.

#include "core/audio/sound_manager.h"
#include "harness/sound_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/tasks/scheduler.h"

namespace wm::test {
namespace {

// Plays clips through a component that owns a SoundManager, and compares what the recorder heard,
// how many scene roots are named "sound" and when the awaited task ended. Caller wraps each call
// in a coroutine that passes its own destroy token and notes the game time in finishedAt after the
// await. That line is reached both when the clip ends and when the owner is destroyed, so
// finishedAt serves the timing checks and the cancellation checks alike.
struct Caller : Component {
    SoundManager sounds;
    std::vector<double> finishedAt; // game seconds

    Task<> play(AudioClipRef clip, float volume = 1) {
        co_await sounds.PlayOnce(std::move(clip), destroyCancellationToken(), volume);
        finishedAt.push_back(Scheduler::current().gameTime());
    }
    Task<> playFewTimes(AudioClipRef clip, int times) {
        co_await sounds.PlayFewTimes(std::move(clip), destroyCancellationToken(), times);
        finishedAt.push_back(Scheduler::current().gameTime());
    }
};

class SoundManagerTest : public SoundFixture {
protected:
    SoundManagerTest() {
        step();
        owner_ = GameObject::create("Owner");
        caller = owner_->addComponent<Caller>();
    }
    // Sound objects are looked for among the scene roots, because they are not children of the
    // component's owner. Destroyed ones are left out even if the list still holds them.
    int soundObjects() {
        int n = 0;
        for (auto& r : world().sceneRoots())
            n += r->name() == "sound" && !r->isDestroyed();
        return n;
    }
    Caller* caller;

private:
    // Keeps the owner's memory valid after GameObject::destroy, so that a resumed coroutine can
    // still write finishedAt and the test can read it.
    std::shared_ptr<GameObject> owner_;
};

TEST_F(SoundManagerTest, PlayOnceSoundsOnItsOwnObjectAndEndsWithTheClip) {
    double start = now();
    caller->play(clip("Sounds/beep_500ms"), 0.3f).Forget();
    ASSERT_EQ(soundObjects(), 1);
    auto* sound = object("sound");
    auto* source = sound->getComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_FLOAT_EQ(source->maxDistance, 600);
    ASSERT_EQ(recorder().plays().size(), 1u);
    EXPECT_EQ(recorder().plays()[0].clip, "Sounds/beep_500ms");
    EXPECT_FLOAT_EQ(recorder().plays()[0].volume, 0.3f);
    // The two steps bracket the end of the clip: still waiting at 0.45 s, finished by 0.55 s.
    stepSeconds(0.45);
    EXPECT_TRUE(caller->finishedAt.empty());
    stepSeconds(0.1);
    ASSERT_EQ(caller->finishedAt.size(), 1u);
    // The end is noticed on a frame, so it may come up to 1/60 s late, but the next check does not
    // let it come early.
    EXPECT_NEAR(caller->finishedAt[0] - start, 0.5, 1.0 / 60 + 1e-9);
    EXPECT_GE(caller->finishedAt[0] - start, 0.5 - 1e-9);
    EXPECT_EQ(soundObjects(), 0) << "the sound object goes when its clip has played";
}

TEST_F(SoundManagerTest, TheMinimumIntervalDropsPlaysThatComeTooSoon) {
    struct Case {
        const char* what;
        std::optional<float> minimum; // ms
        // Offsets count from the first play, not from the one before, and pair one to one with
        // played. In the last case 600 is accepted, 900 is only 300 ms later and is refused, and
        // 1100 is 500 ms after 600 and plays.
        std::vector<int> at;          // ms after the first play
        std::vector<bool> played;
    } cases[] = {
        {"no limit: everything plays", std::nullopt, {0, 100, 200}, {true, true, true}},
        {"300 ms after is refused, 500 ms after plays", 500.f, {0, 300, 500}, {true, false, true}},
        {"a refused play does not restart the interval", 500.f, {0, 499, 999}, {true, false, true}},
        {"an accepted play restarts it", 500.f, {0, 600, 900, 1100}, {true, true, false, true}},
    };
    for (auto& c : cases) {
        auto go = GameObject::create(c.what);
        auto* player = go->addComponent<Caller>();
        player->sounds.MinimumTimeDurationToReplayInMsec = c.minimum;
        recorder().clearPlays();
        step(1, 0.001); // the stopwatch reads wall-clock time: keep it in step with game time
        double start = now();
        std::vector<bool> played;
        for (int at : c.at) {
            // Steps to a target worked out from start, so rounding in one wait does not add to the
            // next. The 1 ms frames make offsets such as 499 reachable.
            stepSeconds(start + at / 1000.0 - now(), 0.001);
            std::size_t before = recorder().plays().size();
            player->play(clip("Sounds/beep_250ms")).Forget();
            // An accepted play reaches the recorder before the call returns, so comparing the
            // counts around it is enough.
            played.push_back(recorder().plays().size() > before);
        }
        EXPECT_EQ(played, c.played) << c.what;
        GameObject::destroy(go.get());
        // The frame after the destruction lets waits still pending end while go keeps the player
        // alive.
        step();
    }
}

TEST_F(SoundManagerTest, ARefusedPlayAndAMissingClipCompleteAtOnce) {
    caller->sounds.MinimumTimeDurationToReplayInMsec = 500.f;
    Task<> first = caller->sounds.PlayOnce(clip("Sounds/beep_500ms"), {});
    // This follows the first call directly, well inside 500 ms, so it is refused and its task is
    // complete on return. The empty token means nothing can cancel either call.
    Task<> refused = caller->sounds.PlayOnce(clip("Sounds/beep_500ms"), {});
    EXPECT_FALSE(first.isCompleted());
    EXPECT_TRUE(refused.isCompleted());
    SoundManager plain;
    EXPECT_TRUE(plain.PlayOnce(nullptr, {}).isCompleted());
    EXPECT_EQ(recorder().plays().size(), 1u);
}

TEST_F(SoundManagerTest, AMissingClipStillRestartsTheInterval) {
    caller->sounds.MinimumTimeDurationToReplayInMsec = 500.f;
    // The missing clip makes no sound but still counts as an accepted play, so the beep 300 ms
    // later falls inside the 500 ms and is dropped.
    caller->play(nullptr).Forget();
    stepSeconds(0.3);
    caller->play(clip("Sounds/beep_250ms")).Forget();
    EXPECT_TRUE(recorder().plays().empty());
}

TEST_F(SoundManagerTest, QuickPlaysOverlapOnTwoSoundObjects) {
    caller->play(clip("Sounds/beep_500ms")).Forget();
    // Three frames are 50 ms, so the first 500 ms clip is still sounding when the second starts.
    step(3);
    caller->play(clip("Sounds/beep_500ms")).Forget();
    EXPECT_EQ(soundObjects(), 2);
    EXPECT_EQ(recorder().voices().size(), 2u);
    stepSeconds(0.6);
    EXPECT_EQ(caller->finishedAt.size(), 2u);
    EXPECT_EQ(soundObjects(), 0);
}

TEST_F(SoundManagerTest, DestroyingTheOwnerEndsTheWaitAtOnceAndTheClipPlaysOn) {
    caller->play(clip("Sounds/hum_5s")).Forget();
    stepSeconds(0.2);
    GameObject::destroy(&caller->gameObject());
    double destroyedAt = now();
    step();
    ASSERT_EQ(caller->finishedAt.size(), 1u) << "the await must not wait out the 5 s clip";
    EXPECT_NEAR(caller->finishedAt[0], destroyedAt, 1.0 / 60 + 1e-9);
    EXPECT_EQ(soundObjects(), 1) << "the sound object is left alone";
    EXPECT_EQ(recorder().voices().size(), 1u) << "the clip plays on";
    // The sound object belongs to the scene and not to the destroyed owner, so it takes a scene
    // change to stop the hum early.
    loadScene(R"({"objects": []})", "Next");
    step();
    EXPECT_TRUE(recorder().voices().empty()) << "it goes with the scene";
}

TEST_F(SoundManagerTest, PlayFewTimesRepeatsOnOneObjectThenRemovesIt) {
    double start = now();
    caller->playFewTimes(clip("Sounds/beep_250ms"), 3).Forget();
    EXPECT_EQ(soundObjects(), 1);
    stepSeconds(0.8);
    auto plays = recorder().plays();
    ASSERT_EQ(plays.size(), 3u);
    // The repeats follow one another without a gap, starting at 0, 0.25 and 0.5 s, and the task
    // ends at 0.75 s.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(plays[i].time - start, 0.25 * i, 1.0 / 60 + 1e-9);
    EXPECT_EQ(soundObjects(), 0);
    ASSERT_EQ(caller->finishedAt.size(), 1u);
    EXPECT_NEAR(caller->finishedAt[0] - start, 0.75, 1.0 / 60 + 1e-9);
}

TEST_F(SoundManagerTest, PlayFewTimesCancelledStartsTheRestAtOnceAndSilencesThem) {
    caller->playFewTimes(clip("Sounds/beep_250ms"), 4).Forget();
    stepSeconds(0.1);
    GameObject::destroy(&caller->gameObject());
    step();
    // Cancelled 0.1 s into the first of four clips, the waits between repeats end at once, so the
    // remaining three start together. PlayOnce differs here: it leaves its sound object alone,
    // while this one is removed on the next frame.
    EXPECT_EQ(recorder().plays().size(), 4u);
    step();
    EXPECT_EQ(soundObjects(), 0);
    EXPECT_TRUE(recorder().voices().empty()) << "the sound object's destruction silences them";
}

} // namespace
} // namespace wm::test
