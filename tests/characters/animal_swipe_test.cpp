// Dragging an animal: the faces it pulls while and after it is dragged, the whoosh of a fast
// fling, and which touches count as touching it.

#include "characters/animal_controller.h"
#include "characters/character_fixture.h"
#include "platform/animation/animator.h"

namespace wm::test {
namespace {

constexpr const char* kNormal = "eye_r eye_l mouth_standard";
constexpr const char* kSmile = "eyes_closed mouth_happy";
constexpr const char* kNotMe = "eyes_closed mouth_standard";
constexpr const char* kCrazy = "eyes_crazy mouth_tongue";

class AnimalSwipes : public CharacterFixture {
protected:
    void SetUp() override {
        loadCharacters({character("Cow", "CowController", 0, -2.5f,
                                  R"("TalkSound": "Sounds/moo", "TickleSound": "Sounds/tickle_1",
                                     "FastSwipeSound": "Sounds/whoosh_1")")});
        settle();
        recorder().clearPlays();
    }
    AnimalController& cow() { return *object("Cow")->getComponent<AnimalController>(); }
    Vec2 body() { return pixelOf("Cow/soundsArea"); }

    // Side to side around the start, `swings` times, `amplitude` pixels each way.
    std::vector<Vec2> scribble(Vec2 from, int swings, float amplitude) {
        std::vector<Vec2> path;
        for (int i = 0; i <= swings; ++i)
            path.push_back(from + Vec2{i % 2 == 0 ? amplitude : -amplitude, 0});
        return path;
    }
    // Slow enough that the dragged point never passes 1 unit per second.
    std::vector<Vec2> slowDrag(Vec2 from, Vec2 by, int frames) {
        std::vector<Vec2> path;
        for (int i = 1; i <= frames; ++i)
            path.push_back(from + by * (float(i) / float(frames)));
        return path;
    }
    // Quick swings side to side: the dragged point passes 1 unit per second many times, and
    // the animal is let go near where it was.
    static std::vector<Vec2> flingsFrom(Vec2 from) {
        std::vector<Vec2> path;
        for (int i = 1; i <= 12; ++i)
            path.push_back(from + Vec2{i % 2 ? 40.f : -40.f, 0});
        path.push_back(from);
        return path;
    }
    void endOfSwipe() { stepSeconds(0.3); } // a held-back end arrives after the break allowance
};

struct ScribbleCase {
    const char* name;
    int swings;      // direction changes
    float amplitude; // pixels each way
    const char* face;
};

// 8 or more changes over more than a screen width (1280 px) is a wild scribble.
const ScribbleCase kScribbles[] = {
    {"eight wide changes", 8, 120, kCrazy},  // 120 + 8 * 240 = 2040 px
    {"seven wide changes", 7, 150, kNotMe},  // too few changes
    {"eight narrow changes", 8, 40, kNotMe}, // 40 + 8 * 80 = 680 px
};

TEST_F(AnimalSwipes, TheEndOfASwipeShowsAFaceForFourSeconds) {
    for (auto& c : kScribbles) {
        SCOPED_TRACE(c.name);
        drag(body(), scribble(body(), c.swings, c.amplitude));
        endOfSwipe();
        EXPECT_EQ(face("Cow"), c.face);
        stepSeconds(3.5);
        EXPECT_EQ(face("Cow"), c.face);
        stepSeconds(0.5);
        EXPECT_EQ(face("Cow"), kNormal);
        settle(1);
    }
}

TEST_F(AnimalSwipes, TheCrazyFaceWagsTheTongueSlowly) {
    drag(body(), scribble(body(), 8, 120));
    endOfSwipe();
    auto* tongue = object("Cow/face/mouth_tongue")->getComponent<Animator>();
    ASSERT_NE(tongue, nullptr);
    EXPECT_TRUE(tongue->isPlaying("TongueSlow"));
}

TEST_F(AnimalSwipes, ItSmilesWhileDraggedAndPlaysNoReaction) {
    Vec2 from = body();
    input().touchDown(0, from);
    step();
    for (auto& p : slowDrag(from, {120, 60}, 12)) {
        input().touchMove(0, p);
        step();
    }
    EXPECT_EQ(face("Cow"), kSmile);
    EXPECT_TRUE(cow().BeingTouched);
    input().touchUp(0, from + Vec2{120, 60});
    step();
    endOfSwipe();
    EXPECT_FALSE(cow().BeingTouched);
    EXPECT_FALSE(isActive("Cow/talkBubble")) << "a swipe is not a tap";
    EXPECT_EQ(playsOf("Sounds/tickle_1") + playsOf("Sounds/moo"), 0);
}

TEST_F(AnimalSwipes, DraggingPopsTheBubbleOutThenSmiles) {
    tapAt(pixelOf("Cow/talkArea"));
    stepSeconds(1.5);
    ASSERT_TRUE(isActive("Cow/talkBubble"));
    Vec2 from = body();
    input().touchDown(0, from);
    step();
    for (auto& p : slowDrag(from, {80, 0}, 4)) {
        input().touchMove(0, p);
        step();
    }
    EXPECT_TRUE(isActive("Cow/talkBubble")) << "popping out takes 500 ms";
    stepSeconds(0.55);
    EXPECT_FALSE(isActive("Cow/talkBubble"));
    EXPECT_EQ(face("Cow"), kSmile);
    input().touchUp(0, from + Vec2{80, 0});
    step();
}

TEST_F(AnimalSwipes, AFastFlingWhooshesOncePerTouch) {
    drag(body(), flingsFrom(body()));
    endOfSwipe();
    EXPECT_EQ(playsOf("Sounds/whoosh_1"), 1);
    EXPECT_FLOAT_EQ(volumeOf("Sounds/whoosh_1"), 0.1f);
    object("Cow")->transform().setPosition({0, -3, 0}); // back from wherever it flew
    settle(1);
    drag(body(), flingsFrom(body()));
    endOfSwipe();
    EXPECT_EQ(playsOf("Sounds/whoosh_1"), 2) << "a new touch may whoosh again";
}

TEST_F(AnimalSwipes, AfterADisableTheFlingStillWhooshes) {
    cow().setEnabled(false);
    step();
    cow().setEnabled(true);
    step();
    drag(body(), flingsFrom(body()));
    endOfSwipe();
    EXPECT_EQ(playsOf("Sounds/whoosh_1"), 1);
}

TEST_F(AnimalSwipes, ADisabledAnimalIgnoresTouches) {
    cow().setEnabled(false);
    step();
    tapAt(pixelOf("Cow/talkArea"));
    drag(body(), flingsFrom(body()));
    endOfSwipe();
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(face("Cow"), kNormal);
}

TEST_F(AnimalSwipes, ATouchThatBeginsBesideTheAnimalIsNotATouchOfIt) {
    Vec2 beside = pixelOf(Vec2{5, -3});
    input().touchDown(0, beside);
    step();
    for (auto& p : slowDrag(beside, body() - beside, 10)) {
        input().touchMove(0, p);
        step();
    }
    EXPECT_FALSE(cow().BeingTouched);
    EXPECT_EQ(face("Cow"), kNormal);
    input().touchUp(0, body());
    step();
    endOfSwipe();
    EXPECT_EQ(face("Cow"), kNormal);
}

TEST_F(AnimalSwipes, BeingTouchedLastsFromFingerDownToFingerUp) {
    input().touchDown(0, body());
    step();
    EXPECT_TRUE(cow().BeingTouched);
    step(10);
    EXPECT_TRUE(cow().BeingTouched);
    input().touchUp(0, body());
    step();
    EXPECT_FALSE(cow().BeingTouched);
}

} // namespace
} // namespace wm::test
