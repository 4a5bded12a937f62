// The simplest tappable objects: a sound, a sound with an animation, a voice line at start.

#include "core/behaviours/play_sound_and_anim_on_touch.h"
#include "core/behaviours/play_sound_on_touch.h"
#include "core/behaviours/play_talk_on_start.h"
#include "touch_fixture.h"

namespace wm::test {
namespace {

using TouchReactions = TouchFixture;

// The swipe and the touch that began on the pond must both stay silent. The second case lists the
// pond before the duck among the start hits, so the duck has to be found at any position in that
// list, not just the first.
TEST_F(TouchReactions, OnlyATapThatBeganOnTheObjectPlaysItsSound) {
    loadScene(R"({"objects": [
        {"name": "Duck", "components": [{"type": "PlaySoundOnTouch", "Sound": "Sounds/beep_500ms"}]},
        {"name": "Pond"}]})");
    GameObject& duck = *object("Duck");
    GameObject& pond = *object("Pond");
    struct Case {
        const char* what;
        std::vector<InstanceId> start, end;
        bool swipe;
        bool plays;
    } cases[] = {
        {"a tap on the duck", {idOf(duck)}, {idOf(duck)}, false, true},
        {"a tap on the duck over the pond", {idOf(pond), idOf(duck)}, {idOf(duck)}, false, true},
        {"a swipe from the duck to the pond", {idOf(duck)}, {idOf(pond)}, true, false},
        {"a tap that began on the pond and ended on the duck",
         {idOf(pond)},
         {idOf(duck)},
         false,
         false},
        {"a tap on the pond", {idOf(pond)}, {idOf(pond)}, false, false},
    };
    // The recorder is cleared before each touch, so the count belongs to that case alone, and
    // c.what names the failing row.
    for (auto& c : cases) {
        recorder().clearPlays();
        endTouch(c.start, c.end, c.swipe);
        EXPECT_EQ(recorder().plays().size(), c.plays ? 1u : 0u) << c.what;
        // The beep lasts half a second, so 0.6 s lets it run out before the next case raises its
        // touch.
        stepSeconds(0.6);
    }
}

// The touch is raised straight on the static OnTouch event, so the inspector does no filtering
// here and the silence has to come from the disabled component. The same component is then enabled
// again, which shows that disabling is not final.
TEST_F(TouchReactions, ADisabledObjectDoesNotListen) {
    loadScene(R"({"objects": [
        {"name": "Duck", "components": [{"type": "PlaySoundOnTouch", "Sound": "Sounds/beep_500ms"}]}]})");
    auto* reaction = object("Duck")->getComponent<PlaySoundOnTouch>();
    reaction->setEnabled(false);
    tapOn(*object("Duck"));
    EXPECT_TRUE(recorder().plays().empty());
    reaction->setEnabled(true);
    tapOn(*object("Duck"));
    // Exactly one play also shows that the first tap was dropped and not kept back until the
    // component was enabled.
    EXPECT_EQ(recorder().plays().size(), 1u);
}

// The scene gives no animation names, so "Main" and "Empty" must come from the component's own
// defaults.
TEST_F(TouchReactions, SoundAndAnimationReturnToIdleWhenTheSoundEnds) {
    loadScene(R"({"objects": [{"name": "Cow", "components": [
        {"type": "Animator", "controller": "TapStates"},
        {"type": "PlaySoundAndAnimOnTouch", "Sound": "Sounds/beep_500ms"}]}]})");
    auto& animator = *object("Cow")->getComponent<Animator>();
    // Start runs in a frame, so one passes before the tap.
    step();
    tapOn(*object("Cow"));
    // No step lies between the tap and this check: the state has to change while the event is
    // being raised.
    EXPECT_EQ(animator.currentState(), "Main");
    double tappedAt = now();
    stepSeconds(0.45);
    EXPECT_EQ(animator.currentState(), "Main");
    // The two-second limit keeps a reaction that never returns to idle from hanging the test; the
    // check after the loop then fails instead.
    while (animator.currentState() == "Main" && now() - tappedAt < 2)
        step();
    EXPECT_EQ(animator.currentState(), "Empty");
    // The end of the sound can be noticed only on a frame, so the return may lie up to one
    // sixtieth of a second away from 0.5 s. The 1e-9 absorbs rounding in the summed frame times.
    EXPECT_NEAR(now() - tappedAt, 0.5, 1.0 / 60 + 1e-9);
}

// With the first tap at 0 s and the second at 0.2 s, the sounds end at about 0.5 s and 0.7 s. The
// last checks run at about 0.55 s: one voice is still playing, yet the animator is already idle,
// because the first reaction to end does not wait for the second.
TEST_F(TouchReactions, TwoQuickTapsOverlapAndTheFirstToEndReturnsToIdle) {
    loadScene(R"({"objects": [{"name": "Cow", "components": [
        {"type": "Animator", "controller": "TapStates"},
        {"type": "PlaySoundAndAnimOnTouch", "Sound": "Sounds/beep_500ms",
         "AnimationName": "Main", "NonAnimationName": "Empty"}]}]})");
    auto& animator = *object("Cow")->getComponent<Animator>();
    step();
    tapOn(*object("Cow"));
    stepSeconds(0.2);
    tapOn(*object("Cow"));
    EXPECT_EQ(recorder().voices().size(), 2u) << "the sounds overlap";
    stepSeconds(0.35);
    EXPECT_EQ(animator.currentState(), "Empty") << "the first reaction ended";
    EXPECT_EQ(recorder().voices().size(), 1u);
}

TEST_F(TouchReactions, TheVoiceLineAtStartWaitsItsDelayAndHonoursTheSwitch) {
    struct Case {
        bool voiceover;
        int delay; // ms
        bool speaks;
    } cases[] = {{true, 1500, true}, {true, 0, true}, {false, 0, false}, {false, 1500, false}};
    for (auto& c : cases) {
        // The switch is set before the scene loads, so the component finds it in place when it
        // starts.
        GlobalSettings::VoiceoverOn = c.voiceover;
        recorder().clearPlays();
        step();
        double created = now();
        loadScene(R"({"objects": [{"name": "Hen", "components": [{"type": "PlayTalkOnStart",
            "Talks": "hello", "OnClickSoundVolume": 0.7, "SoundDelayInMsec": )" +
                  std::to_string(c.delay) + "}]}]}");
        // Two seconds outlast the longest delay of 1.5 s, so a line that should stay silent has
        // had time to speak by mistake.
        stepSeconds(2.0);
        auto plays = recorder().plays();
        // This has to be an ASSERT, since plays[0] is read below.
        ASSERT_EQ(plays.size(), c.speaks ? 1u : 0u) << c.voiceover << " " << c.delay;
        if (!c.speaks) continue;
        EXPECT_EQ(plays[0].clip, "Talks/hello_english");
        EXPECT_FLOAT_EQ(plays[0].volume, 0.7f);
        EXPECT_NEAR(plays[0].time - created, c.delay / 1000.0, 2.0 / 60); // it starts a frame later
    }
}

// The clip name is the talk's name, an underscore and the language in lower case: "hello" in
// Polish becomes "Talks/hello_polish".
TEST_F(TouchReactions, TheVoiceLineSpeaksTheChildsLanguage) {
    GlobalSettings::CurrentLanguage = LanguageEnum::Polish;
    loadScene(R"({"objects": [{"name": "Hen", "components": [
        {"type": "PlayTalkOnStart", "Talks": "hello"}]}]})");
    step(2);
    ASSERT_EQ(recorder().plays().size(), 1u);
    EXPECT_EQ(recorder().plays()[0].clip, "Talks/hello_polish");
}

} // namespace
} // namespace wm::test

namespace wm::test {
namespace {

// Through the real inspector: a finger on the screen, the collider under it, the sound.
TEST_F(TouchReactions, AFingerOnTheObjectPlaysItsSound) {
    // The duck's 2 by 2 collider sits at the world origin, which the camera shows at the middle of
    // the screen. The hit lists are therefore worked out from the scene, where the other tests
    // hand them over ready made.
    loadScene(R"({"objects": [
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Input", "components": [{"type": "TouchInspector"}]},
        {"name": "Duck", "position": [0, 0], "components": [
            {"type": "BoxCollider2D", "size": [2, 2]},
            {"type": "PlaySoundOnTouch", "Sound": "Sounds/beep_500ms"}]}]})");
    step();
    // The miss comes first, so the single play counted after the second tap can only be that
    // tap's.
    tap({1200, 680}); // far from the duck
    EXPECT_TRUE(recorder().plays().empty());
    tap({640, 360}); // the middle of the screen: the duck
    ASSERT_EQ(recorder().plays().size(), 1u);
    EXPECT_EQ(recorder().plays()[0].clip, "Sounds/beep_500ms");
}

} // namespace
} // namespace wm::test
