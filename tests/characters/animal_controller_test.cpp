// The animal's taps: which reaction a tap starts, what it looks and sounds like, and which
// reactions keep others out.

#include "characters/animal_controller.h"
#include "characters/character_fixture.h"
#include "characters/talk_bubble_controller.h"
#include "platform/animation/animator.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"

namespace wm::test {
namespace {

// Faces are compared as whole strings, so the order of the parts matters as well as their names.
// The two eyes of the normal face give way to the single eyes_closed in the others.
constexpr const char* kNormal = "eye_r eye_l mouth_standard";
constexpr const char* kSmile = "eyes_closed mouth_happy";
constexpr const char* kCurious = "eyes_closed mouth_curious";
constexpr const char* kLaughing = "eyes_closed mouth_tongue";

// Each reaction with a sound of its own; the long clips keep a reaction running while a test
// taps again.
std::string cowFields(const std::string& tickle = "Sounds/tickle_1",
                      const std::string& snore = "Sounds/snore_1") {
    // This is a run of JSON members without outer braces, to be set into a component's object. It
    // passes through fmt, so a literal brace added here would have to be doubled.
    return fmt::format(R"("TickleSound": "{}", "HiccupSound": "Sounds/hiccup_2",
        "SneezeSound": "Sounds/sneeze_1", "SnoringSound": "{}", "SpitSound": "Sounds/spit_1",
        "TalkSound": "Sounds/moo", "EatingSound": "Sounds/eating_2",
        "FastSwipeSound": "Sounds/whoosh_1")",
                       tickle, snore);
}

// The range is half open: drawLo belongs to the reaction and drawHi to the next one, so the tickle
// takes 0 to 19 and the hiccup starts at 20.
struct Reaction {
    const char* name;
    int drawLo, drawHi; // the draws of 0..99 that choose it
    const char* sound;
    const char* firstFace;
};

// The ranges follow each other without a gap from 0 to 100, which gives chances of 20, 40, 20, 10
// and 10 in a hundred. They must agree with the controller's own table.
const Reaction kReactions[] = {
    {"tickle", 0, 20, "Sounds/tickle_1", kSmile},  {"hiccup", 20, 60, "Sounds/hiccup_2", kCurious},
    {"sneeze", 60, 80, "Sounds/sneeze_1", kSmile}, {"snore", 80, 90, "Sounds/snore_1", kCurious},
    {"spit", 90, 100, "Sounds/spit_1", kLaughing},
};

class AnimalTaps : public CharacterFixture {
protected:
    void SetUp() override {
        loadCharacters({character("Cow", "CowController", 0, -2.5f, cowFields())});
        // The soft body comes to rest before the first tap, and sounds recorded up to then are
        // dropped, so played() holds only what the test itself caused.
        settle();
        recorder().clearPlays();
    }
    // Looked up anew at each call, so it is still right after a test has loaded the characters a
    // second time.
    AnimalController& cow() { return *object("Cow")->getComponent<AnimalController>(); }
    Vec2 body() { return pixelOf("Cow/soundsArea"); }
    Vec2 head() { return pixelOf("Cow/talkArea"); }
    // A hiccup may have thrown it; the next tap finds it where it began.
    void putBack() {
        object("Cow")->transform().setPosition({0, -3, 0});
        settle(0.5);
    }
    void tapBodyDrawing(int lo, int hi) {
        // The draw is fixed before the tap because the tap is what uses it up.
        forceNextDraw(lo, hi);
        tapAt(body());
    }
    // Keeps just the sounds of the reaction table, in the order played, so talking, eating or
    // other sounds do not disturb a comparison.
    std::vector<std::string> reactionSoundsPlayed() const {
        std::vector<std::string> out;
        for (auto& clip : played())
            for (auto& r : kReactions)
                if (clip == r.sound) out.push_back(clip);
        return out;
    }
};

// Every boundary of the draw table, and what each reaction starts with and ends with.
TEST_F(AnimalTaps, BodyTapDrawsTheReactionOfTheTable) {
    // Both edges of each range are tried, such as 0 and 19 for the tickle and 20 and 59 for the
    // hiccup. Passing draw and draw + 1 leaves a single value to be drawn.
    for (auto& r : kReactions)
        for (int draw : {r.drawLo, r.drawHi - 1}) {
            SCOPED_TRACE(fmt::format("{} at draw {}", r.name, draw));
            tapBodyDrawing(draw, draw + 1);
            EXPECT_EQ(reactionSoundsPlayed(), std::vector<std::string>{r.sound});
            EXPECT_EQ(face("Cow"), r.firstFace);
            EXPECT_TRUE(cow().isBusy());
            // Five seconds outlast even the snore, which runs for at least four, so the animal
            // must be idle with its normal face again.
            stepSeconds(5);
            EXPECT_FALSE(cow().isBusy());
            EXPECT_EQ(face("Cow"), kNormal);
            putBack();
            recorder().clearPlays();
        }
}

TEST_F(AnimalTaps, EveryTapOnTheAnimalPopsItsBubbleIn) {
    EXPECT_FALSE(isActive("Cow/talkBubble"));
    tapBodyDrawing(0, 20);
    EXPECT_TRUE(isActive("Cow/talkBubble"));
    stepSeconds(0.6);
    EXPECT_EQ(TalkBubbleController::ActiveInstance.get(),
              object("Cow/talkBubble")->getComponent<TalkBubbleController>());
}

TEST_F(AnimalTaps, HeadTapTalksWithTheCuriousFace) {
    tapAt(head());
    EXPECT_EQ(played(), std::vector<std::string>{"Sounds/moo"});
    EXPECT_EQ(face("Cow"), kCurious);
    EXPECT_FALSE(cow().isBusy()) << "talking does not count as busy";
    stepSeconds(1.0);
    EXPECT_EQ(face("Cow"), kCurious) << "the face holds while the clip plays";
    // The checks at 1.0 s and 1.4 s bracket the end of the clip, and the face has to change
    // between them.
    stepSeconds(0.4);
    EXPECT_EQ(face("Cow"), kNormal);
}

TEST_F(AnimalTaps, ATapOnTheBodyOutsideBothAreasOnlyPopsTheBubble) {
    // The rim of the body: a soft-body point, but neither the body nor the head area.
    Vec2 rim = object("Cow")->transform().position().xy() + Vec2{0.97f, 0};
    tapAt(pixelOf(rim));
    EXPECT_TRUE(isActive("Cow/talkBubble"));
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(face("Cow"), kNormal);
}

TEST_F(AnimalTaps, ATapBesideTheAnimalDoesNothing) {
    tapAt(pixelOf(Vec2{5, -2.5f}));
    EXPECT_FALSE(isActive("Cow/talkBubble"));
    EXPECT_TRUE(played().empty());
}

// A reaction keeps every other one out; the second tap still pops the bubble in.
TEST_F(AnimalTaps, ARunningReactionRefusesEveryOtherOne) {
    // All 25 pairs are tried, including a reaction followed by itself.
    for (auto& first : kReactions)
        for (auto& second : kReactions) {
            SCOPED_TRACE(fmt::format("{} then {}", first.name, second.name));
            tapBodyDrawing(first.drawLo, first.drawHi);
            ASSERT_TRUE(cow().isBusy());
            // The second tap comes while the first reaction is sure to be running: even the short
            // hiccup is still busy after 0.35 s.
            stepSeconds(0.05);
            tapBodyDrawing(second.drawLo, second.drawHi);
            EXPECT_EQ(reactionSoundsPlayed(), std::vector<std::string>{first.sound});
            stepSeconds(5);
            putBack();
            recorder().clearPlays();
        }
}

TEST_F(AnimalTaps, ATapDuringATickleStillPopsTheBubbleIn) {
    // Loads the cow again with a longer tickle sound, as the tickle must still be running after
    // the 1.2 s that the bubble takes to come and go.
    loadCharacters({character("Cow", "CowController", 0, -2.5f, cowFields("Sounds/rain_loop"))});
    settle();
    tapBodyDrawing(0, 20);
    stepSeconds(0.6);
    // ActiveInstance does not own the bubble, so it is locked for the call. Forget lets the hiding
    // run on without anyone waiting for it.
    TalkBubbleController::ActiveInstance.lock()->Hide().Forget();
    stepSeconds(0.6);
    ASSERT_FALSE(isActive("Cow/talkBubble"));
    ASSERT_TRUE(cow().isBusy());
    // This draw would be a hiccup, which the tickle refuses, yet the tap still has to bring the
    // bubble back.
    tapBodyDrawing(20, 60);
    EXPECT_TRUE(isActive("Cow/talkBubble"));
    EXPECT_EQ(playsOf("Sounds/hiccup_2"), 0);
}

TEST_F(AnimalTaps, TalkingGoesOnBesideASnore) {
    tapBodyDrawing(80, 90);
    stepSeconds(0.5);
    tapAt(head());
    EXPECT_EQ(played(), (std::vector<std::string>{"Sounds/snore_1", "Sounds/moo"}));
}

TEST_F(AnimalTaps, ASecondHeadTapWhileTalkingSaysNothingMore) {
    tapAt(head());
    // After 0.3 s the first moo is still sounding, so the second tap is swallowed, not queued.
    // Another 1.5 s is past the end of the clip, and the third tap speaks again.
    stepSeconds(0.3);
    tapAt(head());
    EXPECT_EQ(playsOf("Sounds/moo"), 1);
    stepSeconds(1.5);
    tapAt(head());
    EXPECT_EQ(playsOf("Sounds/moo"), 2);
}

TEST_F(AnimalTaps, HiccupShowsTheCuriousFaceFor350MsAndLiftsTheCentre) {
    auto* centre = object("Cow Central Ref Point")->getComponent<Rigidbody2D>();
    float before = centre->position().y;
    tapBodyDrawing(20, 60);
    // These three frames are 0.05 s and count towards the times below: the face is checked at 0.30
    // s and 0.35 s after the tap, and the end of the hiccup at 0.45 s.
    step(3); // the move happens in the next physics step; the spokes' limits stop it early
    EXPECT_GT(centre->position().y, before + 0.3f);
    stepSeconds(0.25);
    EXPECT_EQ(face("Cow"), kCurious);
    stepSeconds(0.05);
    EXPECT_EQ(face("Cow"), kNormal);
    EXPECT_TRUE(cow().isBusy()) << "the hiccup lasts as long as its sound";
    stepSeconds(0.1);
    EXPECT_FALSE(cow().isBusy());
}

TEST_F(AnimalTaps, AHiccupIsALittleHopNotALaunch) {
    auto* centre = object("Cow Central Ref Point")->getComponent<Rigidbody2D>();
    float before = centre->position().y;
    tapBodyDrawing(20, 60);
    // The highest point is tracked over 120 frames, or two seconds, because one look at the end
    // would see only the landing and miss a launch.
    float highest = before;
    for (int frame = 0; frame < 120; ++frame) {
        step();
        highest = std::max(highest, centre->position().y);
    }
    EXPECT_LT(highest, before + 2.0f);
    EXPECT_NEAR(centre->position().y, before, 0.3f) << "it lands where it stood";
}

TEST_F(AnimalTaps, SneezeGoesFromHappyToCuriousToNormal) {
    tapBodyDrawing(60, 80);
    // The checks fall at 0.15 s, 0.25 s and 0.55 s after the tap, one inside each of the three
    // faces.
    stepSeconds(0.15);
    EXPECT_EQ(face("Cow"), kSmile);
    stepSeconds(0.1);
    EXPECT_EQ(face("Cow"), kCurious);
    stepSeconds(0.3);
    EXPECT_EQ(face("Cow"), kNormal);
}

TEST_F(AnimalTaps, SnoreBreathesThroughTheCuriousMouth) {
    auto& mouth = object("Cow/face/mouth_curious")->transform();
    // Read before the tap, since the snore moves the mouth and must bring it back to this height.
    float restY = mouth.localPosition().y;
    tapBodyDrawing(80, 90);
    EXPECT_FLOAT_EQ(mouth.localScale().y, 0) << "breathing in squashes the mouth";
    stepSeconds(1.25);
    EXPECT_FLOAT_EQ(mouth.localScale().y, 1);
    EXPECT_NEAR(mouth.localPosition().y, restY + 0.05f, 1e-4) << "first bob";
    // Now 2.35 s after the tap, with the mouth squashed again by the second breath. Three more
    // seconds take it past the end of the snore, where scale and height must be as they began.
    stepSeconds(0.6 + 0.4 + 0.1);
    EXPECT_FLOAT_EQ(mouth.localScale().y, 0) << "second breath";
    stepSeconds(3);
    EXPECT_FLOAT_EQ(mouth.localScale().y, 1);
    EXPECT_NEAR(mouth.localPosition().y, restY, 1e-4);
    EXPECT_EQ(face("Cow"), kNormal);
    EXPECT_FALSE(cow().isBusy());
}

TEST_F(AnimalTaps, SnoreLastsAtLeastFourSecondsWhateverItsSound) {
    tapBodyDrawing(80, 90);
    // Checked at 3.9 s and again at 4.2 s, so the end has to fall close around four seconds.
    stepSeconds(3.9);
    EXPECT_TRUE(cow().isBusy());
    stepSeconds(0.3);
    EXPECT_FALSE(cow().isBusy());
}

TEST_F(AnimalTaps, SpitLaughsWithTheFastTongue) {
    tapBodyDrawing(90, 100);
    auto* tongue = object("Cow/face/mouth_tongue")->getComponent<Animator>();
    EXPECT_TRUE(tongue->isPlaying("TongueFast"));
}

TEST_F(AnimalTaps, TickleShiversTheRingTowardsTheCentre) {
    auto* ring = object("Cow Ref Point 1")->getComponent<Rigidbody2D>();
    auto* centre = object("Cow Central Ref Point")->getComponent<Rigidbody2D>();
    // Measured before the tap, for the pull acts at once: a single frame must bring this ring
    // point more than a quarter of the gap nearer.
    float restGap = Vec2::distance(ring->position(), centre->position());
    tapBodyDrawing(0, 20);
    step();
    EXPECT_LT(Vec2::distance(ring->position(), centre->position()), restGap * 0.75f);
}

TEST_F(AnimalTaps, EatingRunsAtOnceDuringATickleWithColouredCrumbs) {
    tapBodyDrawing(0, 20);
    Color red{1, 0, 0, 1};
    // The task is kept so that its end can be checked. The sounds are compared before any frame
    // has passed, so Eat must start its sound and crumbs within the call itself.
    Task<> eating = cow().Eat(red);
    EXPECT_EQ(played(), (std::vector<std::string>{"Sounds/tickle_1", "Sounds/eating_2"}));
    auto* crumbs = object("Cow/Crumbs/Particle System")->getComponent<ParticleSystem>();
    EXPECT_TRUE(crumbs->isPlaying());
    EXPECT_EQ(crumbs->startColor, red);
    // The tickle's smile is still showing at this moment; chewing takes over the mouth only a
    // little later.
    EXPECT_EQ(face("Cow"), kSmile);
    stepSeconds(0.2);
    EXPECT_EQ(face("Cow"), "eyes_closed mouth_standard") << "chewing";
    EXPECT_TRUE(cow().isBusy()) << "the tickle goes on";
    // At 1.2 s the crumbs stop, but the task stays open until the gulp is over, which is reached
    // by 1.9 s.
    stepSeconds(1.0);
    EXPECT_FALSE(crumbs->isEmitting());
    EXPECT_FALSE(eating.isCompleted()) << "the gulp comes after the crumbs";
    stepSeconds(0.7);
    EXPECT_TRUE(eating.isCompleted());
    EXPECT_EQ(face("Cow"), kNormal);
}

TEST_F(AnimalTaps, EatingWithoutAColourKeepsTheCrumbsColour) {
    auto* crumbs = object("Cow/Crumbs/Particle System")->getComponent<ParticleSystem>();
    Color before = crumbs->startColor;
    cow().Eat(std::nullopt).Forget();
    EXPECT_EQ(crumbs->startColor, before);
}

TEST_F(AnimalTaps, EatingEndsWithAGulpOfTheBlinkingEyes) {
    cow().Eat(std::nullopt).Forget();
    // Looks at 1.1 s, 1.4 s and 1.9 s: the normal face between chewing and gulp, the closed eyes
    // of the gulp, and the normal face again.
    stepSeconds(1.1);
    EXPECT_EQ(face("Cow"), kNormal) << "chewing is over";
    stepSeconds(0.3);
    EXPECT_EQ(face("Cow"), "eyes_closed mouth_standard") << "the gulp";
    stepSeconds(0.5);
    EXPECT_EQ(face("Cow"), kNormal);
}

TEST_F(AnimalTaps, DanceKeepsTapsOutForFiveAndAHalfSeconds) {
    Task<> dance = cow().Dance();
    EXPECT_TRUE(cow().isBusy());
    // This draw would be a tickle, but the dance holds the same busy state as a reaction, so no
    // reaction sound may start.
    tapBodyDrawing(0, 20);
    EXPECT_TRUE(reactionSoundsPlayed().empty());
    // Still dancing at 5.5 s and finished by 5.7 s, so the end is pinned to within 0.2 s.
    stepSeconds(5.5);
    EXPECT_FALSE(dance.isCompleted());
    stepSeconds(0.2);
    EXPECT_TRUE(dance.isCompleted());
    EXPECT_FALSE(cow().isBusy());
}

TEST_F(AnimalTaps, DanceIsRefusedWhileAReactionRuns) {
    tapBodyDrawing(80, 90);
    Task<> dance = cow().Dance();
    // A refused dance hands back a task that is already complete, so a caller that awaits it is
    // not held up.
    EXPECT_TRUE(dance.isCompleted());
    // By 4.5 s the snore is over. An animal still busy now could only be so because the refused
    // dance had marked it.
    stepSeconds(4.5);
    EXPECT_FALSE(cow().isBusy()) << "the refused dance left no flag behind";
}

} // namespace
} // namespace wm::test
