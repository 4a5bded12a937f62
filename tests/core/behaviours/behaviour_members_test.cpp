// The behaviours that change sprites, spin, emit particles, speak, hide and disappear.

#include "core/behaviours/behaviour_change_sprite.h"
#include "core/behaviours/behaviour_destroy.h"
#include "core/behaviours/behaviour_play_particle.h"
#include "core/behaviours/behaviour_rotate.h"
#include "core/behaviours/behaviour_set_inactive.h"
#include "core/behaviours/behaviour_talk.h"
#include "platform/render/sprite_renderer.h"
#include "touch_fixture.h"

namespace wm::test {
namespace {

// Calls Run on each behaviour directly, without a tap, and checks what changed on the object,
// which sounds started and how long the task took. load builds a scene with one object from a
// comma-separated list of components, and runToEnd steps frames until the task completes. Where
// the middle of a run matters, a test keeps the task itself and steps to chosen moments between
// the expected changes.
class BehaviourMembers : public TouchFixture {
protected:
    // The reference belongs to the scene just loaded, so a test that loads again must use the new
    // one.
    GameObject& load(const std::string& components) {
        loadScene(R"({"objects": [{"name": "Thing", "components": [)" + components + "]}]}");
        step();
        return *object("Thing");
    }
    // Runs to its end, at most `limit` seconds; returns how long it took.
    double runToEnd(IBehaviour& behaviour, double limit = 10) {
        double start = now();
        Task<> run = behaviour.Run();
        // A run that never ends gives back a time just past limit, which only callers that check
        // the result will notice.
        while (!run.isCompleted() && now() - start < limit)
            step();
        return now() - start;
    }
};

// A name is enough to tell which sprite is shown.
Sprite named(const std::string& name) {
    Sprite s;
    s.name = name;
    return s;
}

TEST_F(BehaviourMembers, ChangeSpriteCyclesThroughItsSprites) {
    auto& thing = load(R"({"type": "SpriteRenderer"}, {"type": "BehaviourChangeSprite",
                           "OnClickSound": "Sounds/beep_250ms"})");
    auto& change = *thing.getComponent<BehaviourChangeSprite>();
    change.Sprites = {named("a"), named("b")};
    std::vector<std::string> shown;
    // Three runs over two sprites show both the start and the wrap: the first run gives the first
    // sprite, and the third comes back to it.
    for (int i = 0; i < 3; ++i) {
        runToEnd(change);
        shown.push_back(thing.getComponent<SpriteRenderer>()->sprite.name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(recorder().plays().size(), 3u);
}

TEST_F(BehaviourMembers, ChangeSpriteWithAnimationShrinksChangesAndGrowsBack) {
    auto& thing = load(R"({"type": "SpriteRenderer"}, {"type": "BehaviourChangeSprite",
                           "UseAnim": true, "ActionDelayInMs": 200})");
    auto& change = *thing.getComponent<BehaviourChangeSprite>();
    change.Sprites = {named("a"), named("b")};
    Task<> run = change.Run();
    // 200 ms of delay, 0.3 s of shrinking and one frame more, which is when the sprite has just
    // changed and the scale is still close to zero.
    stepSeconds(0.2 + 0.3 + 1.0 / 60);
    EXPECT_EQ(thing.getComponent<SpriteRenderer>()->sprite.name, "a");
    EXPECT_LT(thing.transform().localScale().x, 0.05f) << "shrunk away for the change";
    stepSeconds(1.0);
    EXPECT_TRUE(run.isCompleted());
    EXPECT_NEAR(thing.transform().localScale().x, 1.0f, 1e-3f);
}

// TargetGameObject names another object in the scene. The change must go to that object's renderer
// and leave the behaviour's own renderer as it was.
TEST_F(BehaviourMembers, ChangeSpriteOnTheTargetRendererWhenOneIsSet) {
    loadScene(R"({"objects": [
        {"name": "Thing", "components": [{"type": "SpriteRenderer"},
            {"type": "BehaviourChangeSprite", "TargetGameObject": "Face"}]},
        {"name": "Face", "components": [{"type": "SpriteRenderer"}]}]})");
    step();
    auto& change = *object("Thing")->getComponent<BehaviourChangeSprite>();
    change.Sprites = {named("smile")};
    runToEnd(change);
    EXPECT_EQ(object("Face")->getComponent<SpriteRenderer>()->sprite.name, "smile");
    EXPECT_EQ(object("Thing")->getComponent<SpriteRenderer>()->sprite.name, "");
}

TEST_F(BehaviourMembers, RotateTurnsTheGivenNumberOfTurnsClockwiseInItsDuration) {
    auto& thing = load(R"({"type": "BehaviourRotate", "Count": 2, "Duration": 3,
                           "OnClickSound": "Sounds/beep_250ms"})");
    auto& rotate = *thing.getComponent<BehaviourRotate>();
    double start = now();
    Task<> run = rotate.Run();
    // Checked before a frame is stepped, so the sound has to start inside Run itself.
    EXPECT_EQ(recorder().plays().size(), 1u) << "the sound starts with the turn";
    stepSeconds(1.5);
    // The angle is in degrees, negative for clockwise, and is not wrapped at 360: two turns end at
    // -720. An even turn would stand at -360 after half the time.
    float halfway = thing.transform().localRotation();
    EXPECT_LT(halfway, -360.0f) << "eases out: more than half the turns in half the time";
    EXPECT_GT(halfway, -720.0f);
    while (!run.isCompleted() && now() - start < 5)
        step();
    EXPECT_NEAR(now() - start, 3.0, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(thing.transform().localRotation(), -720.0f, 0.01f);
}

TEST_F(BehaviourMembers, PlayParticleStartsAfterItsDelayAndStopsAfterItsLength) {
    auto& thing = load(R"({"type": "ParticleSystem", "playOnAwake": false},
                          {"type": "BehaviourPlayParticle", "ActionDelayInMs": 200,
                           "ActionLengthInMs": 500, "OnClickSound": "Sounds/beep_250ms",
                           "SoundDelayInMsec": 100})");
    auto& particles = *thing.getComponent<ParticleSystem>();
    auto& behaviour = *thing.getComponent<BehaviourPlayParticle>();
    // The sound is due at 0.1 s, the particles at 0.2 s and their stop at 0.7 s. The checks fall
    // between these, at 0.15, 0.25 and 0.75 s.
    Task<> run = behaviour.Run();
    stepSeconds(0.15);
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_EQ(recorder().plays().size(), 1u);
    stepSeconds(0.1);
    EXPECT_TRUE(particles.isEmitting());
    stepSeconds(0.5);
    EXPECT_FALSE(particles.isEmitting());
    EXPECT_TRUE(run.isCompleted());
}

TEST_F(BehaviourMembers, TalkSaysTheLineOnlyWithVoiceOverAndStaysReady) {
    auto& thing = load(R"({"type": "BehaviourTalk", "Talks": "hello", "OnClickSoundVolume": 0.5})");
    auto& talk = *thing.getComponent<BehaviourTalk>();
    GlobalSettings::VoiceoverOn = false;
    // With voice-over off the run ends at once without a sound. IsRunning must be false again,
    // because the same component is run a second time below.
    EXPECT_NEAR(runToEnd(talk), 0.0, 1e-9);
    EXPECT_FALSE(talk.IsRunning);
    EXPECT_TRUE(recorder().plays().empty());
    GlobalSettings::VoiceoverOn = true;
    // No language is set in this test, so the 0.8 s English clip is the one spoken.
    EXPECT_NEAR(runToEnd(talk), 0.8, 1.0 / 60 + 1e-6) << "waits for the English line to end";
    ASSERT_EQ(recorder().plays().size(), 1u);
    EXPECT_EQ(recorder().plays()[0].clip, "Talks/hello_english");
    EXPECT_FLOAT_EQ(recorder().plays()[0].volume, 0.5f);
}

// A missing Talks field counts as nothing to say, so neither a play nor a warning may appear.
TEST_F(BehaviourMembers, TalkWithoutABaseNameIsSilent) {
    auto& thing = load(R"({"type": "BehaviourTalk"})");
    runToEnd(*thing.getComponent<BehaviourTalk>());
    EXPECT_TRUE(recorder().plays().empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(BehaviourMembers, SetInactiveAndDestroyActAfterTheirDelay) {
    enum class Kind { SetInactive, Destroy };
    for (Kind kind : {Kind::SetInactive, Kind::Destroy}) {
        auto& thing =
            load(kind == Kind::SetInactive ? R"({"type": "BehaviourSetInactive", "DelayMs": 400})"
                                           : R"({"type": "BehaviourDestroy", "DelayMs": 400})");
        // Holds the object itself, so that activeSelf and isDestroyed can still be asked after the
        // scene has let it go.
        auto keep = thing.self();
        // The behaviour is the only component in the scene data, so it is taken as the first in
        // the list. The cast to the shared interface lets one loop body run both kinds.
        auto* behaviour = dynamic_cast<IBehaviour*>(thing.components().front().get());
        behaviour->Run().Forget();
        // 0.35 s and then 0.45 s lie on either side of the 400 ms delay, so acting too early fails
        // as well as acting too late.
        stepSeconds(0.35);
        EXPECT_TRUE(keep->activeSelf() && !keep->isDestroyed()) << int(kind);
        stepSeconds(0.1);
        if (kind == Kind::SetInactive)
            EXPECT_FALSE(keep->activeSelf());
        else
            EXPECT_TRUE(keep->isDestroyed());
    }
}

} // namespace
} // namespace wm::test
