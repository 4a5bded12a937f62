// The animation-with-sound behaviour: one run at a time, and an end that waits for the longer
// of the sound and the minimum length.

#include "core/behaviours/behaviour_anim_and_sound.h"
#include "touch_fixture.h"

namespace wm::test {
namespace {

// Runs the behaviour on a single object, Pig, and checks the animator's state, the recorded sounds
// and the moment the task completes. load splices extra JSON fields into the component, so the
// text passed to it is either empty or starts with a comma. It returns a reference into the scene
// just loaded, which must be taken afresh after each load.
class AnimAndSound : public TouchFixture {
protected:
    BehaviourAnimAndSound& load(const std::string& fields) {
        loadScene(R"({"objects": [{"name": "Pig", "components": [
            {"type": "Animator", "controller": "TapStates"},
            {"type": "BehaviourAnimAndSound")" +
                  fields + "}]}]}");
        step();
        return *object("Pig")->getComponent<BehaviourAnimAndSound>();
    }
    Animator& animator() { return *object("Pig")->getComponent<Animator>(); }
};

TEST_F(AnimAndSound, TheEndWaitsForTheLongerOfTheSoundAndTheMinimumLength) {
    struct Case {
        const char* what;
        const char* fields;
        // The larger of the sound's delay plus length and the minimum length. A 300 ms delay and a
        // 500 ms clip give 0.8 s; with the sound discarded, the 5 s hum does not count and 2 s
        // remains.
        double returnsAfter; // seconds
    } cases[] = {
        {"the sound is longer", R"(, "OnClickSound": "Sounds/beep_500ms")", 0.5},
        {"the minimum length is longer",
         R"(, "OnClickSound": "Sounds/beep_500ms", "AnimationLengthInMsec": 2000)", 2.0},
        {"a long sound, discarded",
         R"(, "OnClickSound": "Sounds/hum_5s", "AnimationLengthInMsec": 2000, "SoundLengtDiscard": true)",
         2.0},
        {"a delayed sound", R"(, "OnClickSound": "Sounds/beep_500ms", "SoundDelayInMsec": 300)",
         0.8},
        {"no sound at all", "", 0.0},
    };
    for (auto& c : cases) {
        auto& behaviour = load(c.fields);
        double start = now();
        Task<> run = behaviour.Run();
        // With nothing to wait for, the run may be over by the time Run returns, so there is no
        // running state to check.
        if (c.returnsAfter > 0) {
            EXPECT_EQ(animator().currentState(), "Main") << c.what;
            EXPECT_TRUE(behaviour.IsRunning) << c.what;
        }
        // The 6 s cap lies beyond the longest clip, so a run that wrongly waits for the hum shows
        // up as a wrong time and not as a hang.
        while (!run.isCompleted() && now() - start < 6)
            step();
        EXPECT_NEAR(now() - start, c.returnsAfter, 1.0 / 60 + 1e-6) << c.what;
        EXPECT_EQ(animator().currentState(), "Empty") << c.what;
        EXPECT_FALSE(behaviour.IsRunning) << c.what;
    }
}

TEST_F(AnimAndSound, ARunDuringARunChangesNothingAndTheIdleStateComesOnce) {
    auto& behaviour = load(R"(, "OnClickSound": "Sounds/beep_500ms", "OnClickSoundVolume": 0.6)");
    behaviour.Run().Forget();
    stepSeconds(0.2);
    Task<> second = behaviour.Run();
    EXPECT_TRUE(second.isCompleted()) << "refused at once";
    // The window covers 0.2 s to 1.2 s and the first run ends at 0.5 s. A second run that got
    // through would add another "Main".
    auto states = statesOver(animator(), 1.0);
    EXPECT_EQ(states, (std::vector<std::string>{"Main", "Empty"}));
    ASSERT_EQ(recorder().plays().size(), 1u);
    EXPECT_FLOAT_EQ(recorder().plays()[0].volume, 0.6f);
}

TEST_F(AnimAndSound, WithoutTheGuardRunsOverlap) {
    auto& behaviour =
        load(R"(, "OnClickSound": "Sounds/beep_500ms", "OnlyOneOnimationAtOnce": false)");
    behaviour.Run().Forget();
    stepSeconds(0.2);
    behaviour.Run().Forget();
    // At 0.2 s the first clip has 0.3 s left, so both are heard.
    EXPECT_EQ(recorder().voices().size(), 2u);
}

TEST_F(AnimAndSound, TheMinimumReplayIntervalThrottlesTheSound) {
    auto& behaviour =
        load(R"(, "OnClickSound": "Sounds/beep_250ms", "OnlyOneOnimationAtOnce": false,
                              "MinimumTimeDurationToReplayInMsec": 1000)");
    // Runs come at 0, 0.4, 0.8 and 1.2 s. The last one plays although it follows a refused run by
    // only 0.4 s, so refused runs do not restart the interval.
    for (int i = 0; i < 4; ++i) {
        behaviour.Run().Forget();
        stepSeconds(0.4);
    }
    EXPECT_EQ(recorder().plays().size(), 2u) << "at 0 and at 1.2 s";
}

TEST_F(AnimAndSound, DestroyedMidRunItEndsAtOnceAndTheSoundPlaysOn) {
    auto& behaviour = load(R"(, "OnClickSound": "Sounds/hum_5s")");
    // The task is held here so that its completion can be asked for after the object is gone.
    Task<> run = behaviour.Run();
    stepSeconds(0.5);
    GameObject::destroy(object("Pig"));
    step(2);
    EXPECT_TRUE(run.isCompleted());
    EXPECT_EQ(recorder().voices().size(), 1u);
}

} // namespace
} // namespace wm::test
