// The Animator through the harness: states from a controller, stepped in 0.1 s frames.

#include "fake_renderer.h"
#include "harness/scene_fixture.h"
#include "platform/animation/animation_controller_library.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"

namespace wm::test {
namespace {

// Ten frames make one second, which is also the length of most tracks below, so a frame count
// reads directly as tenths of a state.
constexpr double kStep = 0.1;

// Each state isolates one behaviour: "Idle" has no tracks, "Grow" ends, "Spin" wraps and "In"
// hands over to "Saying". "BadSprite" and "Ghost" each pair a good track with one that cannot
// bind. Their warnings come when the animator binds, so they are already in the log when a test
// body starts.
const char* kController = R"({
    "default": "Idle",
    "states": {
        "Idle": {"loop": true, "length": 1},
        "Grow": {"tracks": {".": {"scale": [[0, 1], [1, 3]]}}},
        "Spin": {"loop": true, "tracks": {".": {"rotation": [[0, 0], [1, 360]]}}},
        "Walk": {"tracks": {"legs": {"position": [[0, [0, 0]], [2, [4, 2]]]}}},
        "In": {"next": "Saying", "tracks": {".": {"scale": [[0, 0], [0.5, 1]]}}},
        "Saying": {"loop": true, "tracks": {".": {"rotation": [[0, -5], [0.5, 5], [1, -5]]}}},
        "Blink": {"tracks": {
            "face": {"sprite": [[0, "test/eyes_open"], [0.5, "test/eyes_closed"]],
                     "color": [[0, [1, 1, 1, 1]], [1, [1, 0, 0, 0]]]},
            "legs": {"active": [[0, true], [0.5, false]]}}},
        "BadSprite": {"tracks": {".": {"scale": [[0, 1], [1, 2]]},
                                 "face": {"sprite": [[0, "test/no_such_sprite"]]}}},
        "Ghost": {"tracks": {"nobody": {"rotation": [[0, 0], [1, 90]]},
                             ".": {"position": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}}}
    }})";

// The start pose differs from the usual defaults in position, rotation and scale, so restoring
// plain defaults instead of this pose would be noticed.
const char* kScene = R"({"objects": [{
    "name": "Cow", "position": [1, 2, 3], "rotation": 30, "scale": 0.5,
    "components": [{"type": "Animator", "controller": "AnimatorTest"}],
    "children": [
        {"name": "face", "components": [{"type": "FakeRenderer"}]},
        {"name": "legs", "position": [0.5, -0.5, 0.25]}
    ]}]})";

class AnimatorTest : public SceneFixture {
protected:
    void SetUp() override {
        // The controller has to be registered before the scene loads, because a scene that names
        // an unknown controller fails to load.
        ASSERT_TRUE(AnimationControllerLibrary::instance().add("AnimatorTest", kController));
        loadScene(kScene);
    }
    void frames(int n) { step(n, kStep); }
    // These helpers dereference the lookup unchecked, so they are usable only while the object
    // exists. Tests that destroy objects ask object() instead and expect null.
    GameObject& cow() { return *object("Cow"); }
    Animator& animator() { return *cow().getComponent<Animator>(); }
    Transform& legs() { return object("Cow/legs")->transform(); }
    FakeRenderer& face() { return *object("Cow/face")->getComponent<FakeRenderer>(); }
};

TEST_F(AnimatorTest, DefaultStatePlaysWhenEnabledAndMovesNothing) {
    EXPECT_EQ(animator().currentState(), "Idle");
    frames(3);
    EXPECT_EQ(cow().transform().localScale(), (Vec2{0.5f, 0.5f}));
    // Three frames are 0.3 s of a one-second loop.
    EXPECT_NEAR(animator().normalizedTime(), 0.3, 1e-5);
}

TEST_F(AnimatorTest, NonLoopingStateStopsOnItsLastKey) {
    animator().Play("Grow");
    frames(5);
    // Halfway from 1 to 3. The keyed value replaces the cow's own scale of 0.5 and is not
    // multiplied by it.
    EXPECT_NEAR(cow().transform().localScale().x, 2, 1e-4);
    EXPECT_FALSE(animator().isFinished());
    // Now 1.5 s have passed, beyond the one-second track, so the last key is held.
    frames(10);
    EXPECT_NEAR(cow().transform().localScale().x, 3, 1e-6);
    EXPECT_NEAR(cow().transform().localScale().y, 3, 1e-6);
    EXPECT_TRUE(animator().isFinished());
    EXPECT_EQ(animator().currentState(), "Grow") << "no next state: it stays";
}

TEST_F(AnimatorTest, LoopingStateWrapsAndCountsRounds) {
    animator().Play("Spin");
    frames(15);
    // 1.5 s is one full round and a half: the pose shows 0.5 * 360 = 180, while normalizedTime
    // keeps the whole round as 1.5.
    EXPECT_NEAR(cow().transform().localRotation(), 180, 1e-2);
    EXPECT_NEAR(animator().normalizedTime(), 1.5, 1e-4);
    EXPECT_FALSE(animator().isFinished());
}

TEST_F(AnimatorTest, PlayRestartsAStateThatIsPlaying) {
    animator().Play("Grow");
    frames(5);
    animator().Play("Grow");
    EXPECT_EQ(animator().stateTime(), 0);
    frames(1);
    // One frame after the restart gives 1 + 0.1 * 2 = 1.2; going on from before would have given
    // 2.2.
    EXPECT_NEAR(cow().transform().localScale().x, 1.2, 1e-4);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndZeroHoldsThePose) {
    animator().Play("Grow");
    animator().speed = 2;
    frames(2);
    // Two frames at double speed are 0.4 s, so 1 + 0.4 * 2 = 1.8.
    EXPECT_NEAR(cow().transform().localScale().x, 1.8, 1e-4);
    animator().speed = 0;
    frames(5);
    EXPECT_NEAR(cow().transform().localScale().x, 1.8, 1e-4);
    // Three frames backwards lead from 0.4 s to 0.1 s, where the scale is 1.2.
    animator().speed = -1;
    frames(3);
    EXPECT_NEAR(cow().transform().localScale().x, 1.2, 1e-4) << "negative speed plays backwards";
    // A speed that is not a number would spoil the state's time for good. It is replaced by 0,
    // which holds the pose, and over two frames it is reported only once.
    animator().speed = std::nanf("");
    frames(2);
    EXPECT_EQ(animator().speed, 0);
    EXPECT_NEAR(cow().transform().localScale().x, 1.2, 1e-4);
    EXPECT_EQ(log.countContaining("is not a number"), 1u);
}

TEST_F(AnimatorTest, TrackOnAChildPathMovesTheChildOnly) {
    animator().Play("Walk");
    frames(5);
    Vec3 p = legs().localPosition();
    // 0.5 s is a quarter of the two-second track, so the legs are at a quarter of [4, 2].
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 0.5, 1e-4);
    EXPECT_EQ(p.z, 0.25f) << "two-number positions leave z alone";
    EXPECT_EQ(cow().transform().localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(AnimatorTest, SpriteAndActiveStepWhileColourBlends) {
    animator().Play("Blink");
    frames(2);
    EXPECT_EQ(face().sprite.name, "test/eyes_open");
    // At 0.2 s green and alpha have blended from 1 to 0.8, while the sprite and the active flag
    // wait for their key at 0.5 s.
    EXPECT_NEAR(face().color.g, 0.8, 1e-4);
    EXPECT_NEAR(face().color.a, 0.8, 1e-4);
    EXPECT_TRUE(object("Cow/legs")->activeSelf());
    // Six frames in all reach 0.6 s, past that key.
    frames(4);
    EXPECT_EQ(face().sprite.name, "test/eyes_closed");
    EXPECT_FALSE(object("Cow/legs")->activeSelf());
    EXPECT_NEAR(face().color.r, 1, 1e-6);
}

// Plays four states in turn so that sprite, colour, active flag, position, scale and rotation have
// all been changed by the time of the Rebind. Restoring only what the last state touched would
// fail here.
TEST_F(AnimatorTest, RebindRestoresTheStartPoseAndTheDefaultState) {
    animator().Play("Blink");
    frames(8);
    animator().Play("Walk");
    frames(3);
    animator().Play("Grow");
    frames(3);
    animator().Play("Spin");
    frames(3);
    animator().Rebind();
    EXPECT_EQ(animator().currentState(), "Idle");
    EXPECT_EQ(animator().stateTime(), 0);
    // "Idle" has no tracks, so these frames would reveal any value that an earlier state still
    // writes.
    frames(2);
    EXPECT_EQ(cow().transform().localScale(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(cow().transform().localRotation(), 30);
    EXPECT_EQ(legs().localPosition(), (Vec3{0.5f, -0.5f, 0.25f}));
    EXPECT_TRUE(object("Cow/legs")->activeSelf());
    // No state uses this sprite; it is the one the renderer had before anything played.
    EXPECT_EQ(face().sprite.name, "test/idle");
    EXPECT_EQ(face().color, Color::white());
}

TEST_F(AnimatorTest, FinishedStateGoesOnToItsNextStateWithTheTimeLeftOver) {
    animator().Play("In");
    frames(4);
    EXPECT_EQ(animator().currentState(), "In");
    // 0.4 s of a 0.5 s track from 0 to 1.
    EXPECT_NEAR(cow().transform().localScale().x, 0.8, 1e-4);
    frames(2);
    EXPECT_EQ(animator().currentState(), "Saying");
    // 0.6 s have passed and "In" takes 0.5 of them. The remaining 0.1 s is spent in "Saying",
    // where a fifth of the way from -5 to 5 is -3.
    EXPECT_NEAR(animator().stateTime(), 0.1, 1e-4);
    EXPECT_NEAR(cow().transform().localRotation(), -3, 1e-3);
    EXPECT_EQ(cow().transform().localScale().x, 1) << "In left its last pose";
}

TEST_F(AnimatorTest, MissingStateIsOneWarningAndChangesNothing) {
    animator().Play("Grow");
    frames(5);
    animator().Play("Dance");
    // Asked for twice, because the warning must come once per missing name and not once per call.
    animator().Play("Dance");
    frames(1);
    EXPECT_EQ(log.countContaining("'Dance'"), 1u);
    EXPECT_EQ(animator().currentState(), "Grow");
    // Six frames of "Grow" give 1 + 0.6 * 2 = 2.2, so the failed calls neither stopped nor
    // restarted it.
    EXPECT_NEAR(cow().transform().localScale().x, 2.2, 1e-4) << "Grow goes on";
}

// A sprite that cannot be found makes its whole state inert, unlike a missing child path, which
// costs only the one track. The state can still be entered.
TEST_F(AnimatorTest, MissingSpriteIsOneWarningAndThatStateMovesNothing) {
    EXPECT_EQ(log.countContaining("test/no_such_sprite"), 1u) << "told when the animator binds";
    animator().Play("BadSprite");
    frames(5);
    EXPECT_EQ(animator().currentState(), "BadSprite");
    // The state's good scale track would have reached 1.5 by now.
    EXPECT_EQ(cow().transform().localScale(), (Vec2{0.5f, 0.5f})) << "not even its good tracks";
    // A second animal with the same controller is not told again.
    auto other = GameObject::create("Sheep");
    // The renderers and the child are in place before the controller is set, so that binding finds
    // them and only the sprite is at fault.
    other->addComponent<FakeRenderer>();
    GameObject::create("face", other.get())->addComponent<FakeRenderer>();
    other->addComponent<Animator>()->setController(animator().controller);
    other->getComponent<Animator>()->Play("BadSprite");
    frames(1);
    EXPECT_EQ(log.countContaining("test/no_such_sprite"), 1u);
    animator().Play("Grow");
    frames(5);
    EXPECT_NEAR(cow().transform().localScale().x, 2, 1e-4) << "the other states still work";
}

TEST_F(AnimatorTest, MissingChildPathIsOneWarningAndOnlyItsTrackIsSkipped) {
    EXPECT_EQ(log.countContaining("'nobody'"), 1u);
    animator().Play("Ghost");
    frames(5);
    // Half of the good track from 0 to 1 has played.
    EXPECT_NEAR(cow().transform().localPosition().x, 0.5, 1e-4);
    // The rotation meant for the missing child must not land on the animator's own object.
    EXPECT_EQ(cow().transform().localRotation(), 30);
}

TEST_F(AnimatorTest, ReEnablingStartsTheDefaultStateAgain) {
    animator().Play("Spin");
    frames(2);
    animator().setEnabled(false);
    frames(2);
    float held = cow().transform().localRotation();
    // Two frames of "Spin" are 0.2 * 360 = 72 degrees, and the two frames while disabled add
    // nothing.
    EXPECT_NEAR(held, 72, 1e-2) << "a disabled animator stops where it is";
    animator().setEnabled(true);
    // Checked without a frame in between: enabling itself starts the default state.
    EXPECT_EQ(animator().currentState(), "Idle");
}

TEST_F(AnimatorTest, ControllerAndSpeedComeFromSceneData) {
    loadScene(R"({"objects": [{"name": "Pig", "components": [
        {"type": "Animator", "controller": "AnimatorTest", "speed": 0.5}]}]})",
              "Second");
    auto* a = object("Pig")->getComponent<Animator>();
    ASSERT_TRUE(a && a->controller);
    EXPECT_EQ(a->controller->name, "AnimatorTest");
    a->Play("Grow");
    frames(4);
    // Four frames at half speed are 0.2 s, so 1 + 0.2 * 2 = 1.4.
    EXPECT_NEAR(object("Pig")->transform().localScale().x, 1.4, 1e-4);
}

TEST_F(AnimatorTest, SceneNamingAMissingControllerDoesNotLoad) {
    auto op = runtime().scenes().loadSceneFromText("Broken",
                                                   R"({"objects": [{"name": "Pig", "components": [
            {"type": "Animator", "controller": "NoSuchController"}]}]})");
    // The failure becomes visible only once the scene system has worked through the request.
    runtime().scenes().update();
    EXPECT_TRUE(op->failed());
    EXPECT_GE(log.countContaining("NoSuchController"), 1u);
    EXPECT_TRUE(object("Cow")) << "the running scene stays";
}

// Destroys first the objects that the playing state writes to, then the animator's own object,
// with frames in between so that the animation system meets each gap while stepping.
TEST_F(AnimatorTest, DestroyedTargetsAndOwnerAreLeftAlone) {
    animator().Play("Blink");
    frames(1);
    GameObject::destroy(object("Cow/face"));
    GameObject::destroy(object("Cow/legs"));
    frames(3); // would touch freed renderers and transforms under ASan if it held them raw
    GameObject::destroy(&cow());
    frames(1);
    EXPECT_FALSE(object("Cow"));
    // The system must also let go of the animator itself, or it would go on stepping a destroyed
    // component.
    EXPECT_EQ(runtime().system<AnimationSystem>()->animatorCount(), 0u);
}

TEST_F(AnimatorTest, AnimatorAddedByCodeBindsWhenGivenAController) {
    auto go = GameObject::create("Duck");
    // Set before a controller is given, so this scale belongs to the start pose that Rebind has to
    // bring back.
    go->transform().setLocalScale({2, 2});
    // SetUp has already logged the warnings of the cow's animator, so only the difference counts.
    std::size_t before = log.count(LogLevel::Warning);
    auto* a = go->addComponent<Animator>();
    EXPECT_EQ(log.count(LogLevel::Warning), before) << "no controller yet is no mistake";
    a->setController(AnimationControllerLibrary::instance().get("AnimatorTest"));
    // Giving the controller binds the animator and starts its default state at once, without a
    // frame.
    EXPECT_EQ(a->currentState(), "Idle");
    a->Play("Grow");
    frames(5);
    EXPECT_NEAR(go->transform().localScale().x, 2, 1e-4);
    a->Rebind();
    EXPECT_EQ(go->transform().localScale(), (Vec2{2, 2}));
}

} // namespace
} // namespace wm::test
