// The simple tappable object: a tap plays "Main" with the click sound, one reaction at a time
// unless a subclass allows overlaps, and taps meant for bubbles or high-priority objects are
// left to them.

#include "characters/character_fixture.h"
#include "characters/entity_base.h"
#include "platform/animation/animation_controller_library.h"
#include "platform/animation/animator.h"
#include "platform/scene/component_registry.h"

namespace wm::test {
namespace {

// Lets taps overlap, and limits how often the click sounds.
class OverlappingEntity : public EntityBase {
public:
    // The flag is cleared in the constructor, so it is set before the scene JSON fills in the
    // other fields.
    OverlappingEntity() { OnlyOneOnimationAtOnce = false; }
};

// Overlaps are allowed here as well, so a running reaction cannot be what drops a click; only the
// 2000 ms replay time can.
class GuardedEntity : public EntityBase {
public:
    GuardedEntity() {
        OnlyOneOnimationAtOnce = false;
        MinimumTimeDurationToReplayInMsec = 2000;
    }
};

// Builds the object JSON for loadCharacters(). Doubled braces are literal braces to fmt, and the
// last placeholder takes either nothing or a whole "children" member with its leading comma, so
// the JSON stays valid both ways. The trigger box is 2 units wide: at x = 0 it spans -1 to 1 and
// holds both leftHalf() and rightHalf().
std::string entity(const std::string& name, const std::string& type, float x,
                   const std::string& click, bool withBubble = false) {
    // This text goes in as an argument and not as a format string, so its braces stay single.
    std::string bubble = withBubble ? R"(, "children": [{"name": "talkBubble", "position": [0, 2],
        "components": [{"type": "Animator", "controller": "TalkBubble"},
                       {"type": "TalkBubbleController", "Talks": "hello"}]}])"
                                    : "";
    return fmt::format(R"({{"name": "{}", "position": [{}, 0], "components": [
        {{"type": "Animator", "controller": "EntityTest"}},
        {{"type": "{}", "OnClickSound": "{}", "OnClickSoundVolume": 0.7}},
        {{"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]}}]{}}})",
                       name, x, type, click, bubble);
}

// A plain object over the entity's right half, with game tags.
std::string cover(const std::string& tag) {
    // The box is 0.8 wide around x = 0.6, so it covers 0.2 to 1.0: a tap at 0.6 meets both
    // objects, a tap at -0.6 only the entity.
    return fmt::format(R"({{"name": "Cover", "position": [0.6, 0], "components": [
        {{"type": "BoxCollider2D", "isTrigger": true, "size": [0.8, 2]}},
        {{"type": "Taggable", "Tags": ["{}"]}}]}})",
                       tag);
}

class Entities : public CharacterFixture {
protected:
    void SetUp() override {
        // Added before a scene is loaded, because the Animator in entity() names this controller.
        // Main loops, so the clip does not run out by itself; the return to Empty that the tests
        // expect has to come from the entity.
        AnimationControllerLibrary::instance().add("EntityTest", R"({"default": "Empty",
            "states": {"Empty": {}, "Main": {"loop": true, "length": 0.5,
              "tracks": {".": {"rotation": [[0, -10], [0.25, 10], [0.5, -10]]}}}}})");
    }
    void load(const std::vector<std::string>& objects) {
        loadCharacters(objects);
        step();
        recorder().clearPlays();
    }
    // Looks the component up by its base class, so it serves the subclasses too. The object must
    // be named "Sun", since the result is dereferenced unchecked.
    EntityBase& sun() { return *object("Sun")->getComponent<EntityBase>(); }
    Animator& animator() { return *object("Sun")->getComponent<Animator>(); }
    // With an orthographic size of 5 over 720 px, one world unit is 72 px, so this point lies 43.2
    // px left of the world origin.
    Vec2 leftHalf() { return pixelOf(Vec2{-0.6f, 0}); }
    Vec2 rightHalf() { return pixelOf(Vec2{0.6f, 0}); }
};

TEST_F(Entities, ATapPlaysMainWithTheClickSoundThenEmpty) {
    load({entity("Sun", "EntityBase", 0, "Sounds/chime_1")});
    tapAt(leftHalf());
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/chime_1"});
    EXPECT_FLOAT_EQ(volumeOf("Sounds/chime_1"), 0.7f);
    EXPECT_TRUE(animator().isPlaying("Main"));
    EXPECT_TRUE(sun().isRunning());
    stepSeconds(0.95);
    EXPECT_TRUE(animator().isPlaying("Empty"));
    EXPECT_FALSE(sun().isRunning());
}

TEST_F(Entities, ASecondTapDuringTheReactionDoesNothing) {
    load({entity("Sun", "EntityBase", 0, "Sounds/chime_1")});
    tapAt(leftHalf());
    stepSeconds(0.3);
    tapAt(leftHalf());
    EXPECT_EQ(playsOf("Sounds/chime_1"), 1);
    stepSeconds(1);
    tapAt(leftHalf());
    // Exactly 2 also rules out that the tap made during the reaction was queued and played later;
    // that would give 3.
    EXPECT_EQ(playsOf("Sounds/chime_1"), 2);
}

TEST_F(Entities, WithOverlapsAllowedASecondTapStartsASecondReaction) {
    load({entity("Sun", "OverlappingEntity", 0, "Sounds/chime_1")});
    tapAt(leftHalf());
    stepSeconds(0.3);
    tapAt(leftHalf());
    EXPECT_EQ(playsOf("Sounds/chime_1"), 2);
}

TEST_F(Entities, TheReplayGuardDropsClicksThatComeTooSoon) {
    load({entity("Sun", "GuardedEntity", 0, "Sounds/pop_1")});
    tapAt(leftHalf());
    stepSeconds(1);
    tapAt(leftHalf());
    EXPECT_EQ(playsOf("Sounds/pop_1"), 1);
    // This tap comes about 2.1 s after the first click but only 1.1 s after the dropped one. It
    // must sound, so a dropped click may not restart the 2000 ms.
    stepSeconds(1.1);
    tapAt(leftHalf());
    EXPECT_EQ(playsOf("Sounds/pop_1"), 2);
}

struct CoverCase {
    const char* tag;
    bool reactsOnCoveredHalf;
};

// A tap on a bubble is the bubble's, one on a high-priority object is that object's.
TEST_F(Entities, TapsMeantForBubblesAndHighPriorityObjectsAreLeftToThem) {
    // "canDance" is the control case: a tag with no claim on touches, so the entity reacts through
    // the cover and the counts go 1, 2 instead of 0, 1.
    for (auto c : {CoverCase{"talkBubble", false}, CoverCase{"highPriorityTouch", false},
                   CoverCase{"highPriorityTouchShapes", false}, CoverCase{"canDance", true}}) {
        SCOPED_TRACE(c.tag);
        load({entity("Sun", "EntityBase", 0, "Sounds/pop_1"), cover(c.tag)});
        tapAt(rightHalf());
        EXPECT_EQ(playsOf("Sounds/pop_1"), c.reactsOnCoveredHalf ? 1 : 0);
        // EntityBase takes one reaction at a time, so the first must be over before the other half
        // is tapped, or the second count would be short.
        stepSeconds(0.6);
        tapAt(leftHalf());
        EXPECT_EQ(playsOf("Sounds/pop_1"), c.reactsOnCoveredHalf ? 2 : 1)
            << "the uncovered half is the entity's";
        stepSeconds(0.6);
    }
}

TEST_F(Entities, ATapPopsTheBubbleInAndTheReactionWaitsForIt) {
    load({entity("Sun", "EntityBase", 0, "Sounds/pop_1", true)});
    tapAt(leftHalf());
    EXPECT_TRUE(isActive("Sun/talkBubble"));
    stepSeconds(0.3);
    EXPECT_TRUE(sun().isRunning()) << "the click is over, the bubble is still popping in";
    // At about 0.55 s both the click and the pop-in must have ended; isRunning() covers the longer
    // of the two.
    stepSeconds(0.25);
    EXPECT_FALSE(sun().isRunning());
}

TEST_F(Entities, ASwipeOverTheEntityIsNotATap) {
    load({entity("Sun", "EntityBase", 0, "Sounds/pop_1")});
    // The finger travels 45 px, 0.625 units, from x = -0.6 to about 0.03. It stays inside the box,
    // so it is the movement and not leaving the entity that keeps this from being a tap.
    drag(leftHalf(),
         {leftHalf() + Vec2{15, 0}, leftHalf() + Vec2{30, 0}, leftHalf() + Vec2{45, 0}});
    stepSeconds(0.3);
    EXPECT_TRUE(played().empty());
}

} // namespace

// Makes the type name usable in the scene JSON. The fields that entity() writes are bound to the
// EntityBase members for each test type separately.
WM_REGISTER_COMPONENT(OverlappingEntity, [](auto& t) {
    t.field("OnClickSound", &EntityBase::OnClickSound);
    t.field("OnClickSoundVolume", &EntityBase::OnClickSoundVolume);
})
WM_REGISTER_COMPONENT(GuardedEntity, [](auto& t) {
    t.field("OnClickSound", &EntityBase::OnClickSound);
    t.field("OnClickSoundVolume", &EntityBase::OnClickSoundVolume);
})

} // namespace wm::test
