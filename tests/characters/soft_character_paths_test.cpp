// The paths every soft character shares, run on an animal and on a big vegetable alike: the
// faces at the end of a drag whatever its axis, the bubble that pops out when dragged and comes
// back when tapped, one whoosh per fling, and the timings of the hiccup, sneeze and snore.

#include "characters/character_fixture.h"
#include "characters/talk_bubble_controller.h"
#include "platform/objects/game_object.h"
#include "platform/physics/rigidbody2d.h"

namespace wm::test {
namespace {

constexpr const char* kNormal = "eye_r eye_l mouth_standard";
constexpr const char* kSmile = "eyes_closed mouth_happy";
constexpr const char* kCurious = "eyes_closed mouth_curious";
constexpr const char* kNotMe = "eyes_closed mouth_standard";
constexpr const char* kCrazy = "eyes_crazy mouth_tongue";

struct Kind {
    const char* name;
    const char* type;
    const char* fields;
};

const Kind kKinds[] = {
    {"Cow", "CowController",
     R"("TalkSound": "Sounds/moo", "TickleSound": "Sounds/tickle_1",
        "HiccupSound": "Sounds/hiccup_1", "SneezeSound": "Sounds/sneeze_1",
        "SnoringSound": "Sounds/snore_1", "FastSwipeSound": "Sounds/whoosh_1")"},
    {"Carrot", "CarrotController",
     R"("TalkSound": "Sounds/squelch_1", "TickleSound": "Sounds/tickle_1",
        "HiccupSound": "Sounds/hiccup_1", "SneezeSound": "Sounds/sneeze_1",
        "SnoringSound": "Sounds/snore_1", "FastSwipeSound": "Sounds/whoosh_1")"},
};

class SoftCharacter : public CharacterFixture, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override {
        loadCharacters({character(name(), GetParam().type, 0, -2.5f, GetParam().fields)});
        settle();
        recorder().clearPlays();
    }
    std::string name() const { return GetParam().name; }
    Vec2 body() { return pixelOf(name() + "/soundsArea"); }
    Vec2 head() { return pixelOf(name() + "/talkArea"); }
    std::string bubblePath() const { return name() + "/talkBubble"; }
    TalkBubbleController* bubble() {
        return object(bubblePath())->getComponent<TalkBubbleController>();
    }
    void putBack() {
        object(name())->transform().setPosition({0, -3, 0});
        settle(1);
    }
    void tapBodyDrawing(int lo, int hi) {
        forceNextDraw(lo, hi);
        tapAt(body());
    }
    void talkAndWait() {
        tapAt(head());
        stepSeconds(1.5);
        ASSERT_TRUE(isActive(bubblePath()));
    }
    // Finger down on the body, `moves` legs of `by` pixels one frame each, finger up; the end
    // of the touch is then held back by the swipe-break allowance.
    void quickDrag(Vec2 by, int moves) {
        Vec2 from = body(), at = from;
        input().touchDown(0, from);
        step();
        for (int i = 0; i < moves; ++i) {
            at = at + by;
            input().touchMove(0, at);
            step();
        }
        input().touchUp(0, at);
        step();
    }
    void endOfSwipe() { stepSeconds(0.3); }
};

struct Scribble {
    const char* name;
    Vec2 swing; // pixels each way, alternately added and taken from the start
    int changes;
    const char* face;
};

// 8 or more changes over more than a screen width (1280 px), horizontal plus vertical travel.
const Scribble kScribbles[] = {
    {"vertical, 8 changes over 2040 px", {0, 120}, 8, kCrazy},
    {"vertical, 8 changes over 680 px", {0, 40}, 8, kNotMe},
    {"vertical, 7 changes over 2250 px", {0, 150}, 7, kNotMe},
    // 64 + 8 * 128 px across and 56 + 8 * 112 px up: more than a screen only when both count.
    {"diagonal, 8 changes over 1088 + 952 px", {64, 56}, 8, kCrazy},
    {"diagonal, 8 changes over 544 + 476 px", {32, 28}, 8, kNotMe},
    {"horizontal, 8 changes over 2040 px", {120, 0}, 8, kCrazy},
};

TEST_P(SoftCharacter, TheEndOfADragShowsTheFaceOfItsPathOnEitherAxis) {
    for (auto& c : kScribbles) {
        SCOPED_TRACE(c.name);
        Vec2 from = body();
        std::vector<Vec2> path;
        for (int i = 0; i <= c.changes; ++i)
            path.push_back(from + (i % 2 == 0 ? c.swing : -c.swing));
        drag(from, path);
        endOfSwipe();
        EXPECT_EQ(face(name()), c.face);
        stepSeconds(3.5);
        EXPECT_EQ(face(name()), c.face);
        stepSeconds(0.5);
        EXPECT_EQ(face(name()), kNormal);
        putBack();
    }
}

TEST_P(SoftCharacter, DraggingPopsTheBubbleOutThenSmiles) {
    talkAndWait();
    Vec2 from = body();
    input().touchDown(0, from);
    step();
    for (int i = 1; i <= 4; ++i) {
        input().touchMove(0, from + Vec2{20.f * float(i), 0});
        step();
    }
    EXPECT_TRUE(isActive(bubblePath())) << "popping out takes 500 ms";
    stepSeconds(0.55);
    EXPECT_FALSE(isActive(bubblePath()));
    EXPECT_EQ(face(name()), kSmile);
    input().touchUp(0, from + Vec2{80, 0});
    step();
}

TEST_P(SoftCharacter, AQuickDragWhileTheBubbleShowsEndsWithTheEndOfDragFace) {
    talkAndWait();
    quickDrag({60, 0}, 3);
    endOfSwipe();
    stepSeconds(0.4); // the bubble has popped out by now
    EXPECT_FALSE(isActive(bubblePath()));
    EXPECT_EQ(face(name()), kNotMe) << "the pop-out must not bring a late smile";
    stepSeconds(4);
    EXPECT_EQ(face(name()), kNormal);
    putBack();
    Vec2 from = body();
    input().touchDown(0, from);
    step();
    for (int i = 1; i <= 6; ++i) {
        input().touchMove(0, from + Vec2{10.f * float(i), 0});
        step();
    }
    EXPECT_EQ(face(name()), kSmile) << "the next drag smiles again";
    input().touchUp(0, from + Vec2{60, 0});
    step();
}

TEST_P(SoftCharacter, ATapWhileTheBubblePopsOutBringsItBackForGood) {
    talkAndWait();
    quickDrag({60, 0}, 3);
    step(16); // the held-back end of the drag has come; the bubble is still popping out
    ASSERT_TRUE(isActive(bubblePath()));
    tapAt(head());
    stepSeconds(1.5);
    EXPECT_TRUE(isActive(bubblePath())) << "shown again, it stays";
    EXPECT_EQ(TalkBubbleController::ActiveInstance.get(), bubble());
}

TEST_P(SoftCharacter, ATalkAfterTheBubbleCameBackStillShowsIt) {
    talkAndWait();
    quickDrag({60, 0}, 3);
    step(16);
    tapAt(head());
    stepSeconds(1.5);
    // The drag that follows hides it, the next talk pops it in again.
    quickDrag({60, 0}, 3);
    endOfSwipe();
    stepSeconds(1);
    ASSERT_FALSE(isActive(bubblePath()));
    putBack();
    stepSeconds(4);
    tapAt(head());
    stepSeconds(0.6);
    EXPECT_TRUE(isActive(bubblePath())) << "a talk with no bubble";
}

TEST_P(SoftCharacter, AFastFlingWhooshesOncePerTouch) {
    std::vector<Vec2> flings;
    Vec2 from = body();
    for (int i = 1; i <= 12; ++i)
        flings.push_back(from + Vec2{i % 2 ? 40.f : -40.f, 0});
    flings.push_back(from);
    drag(from, flings);
    endOfSwipe();
    EXPECT_EQ(playsOf("Sounds/whoosh_1"), 1);
    EXPECT_FLOAT_EQ(volumeOf("Sounds/whoosh_1"), 0.1f);
    putBack();
    from = body();
    flings.clear();
    for (int i = 1; i <= 12; ++i)
        flings.push_back(from + Vec2{i % 2 ? 40.f : -40.f, 0});
    flings.push_back(from);
    drag(from, flings);
    endOfSwipe();
    EXPECT_EQ(playsOf("Sounds/whoosh_1"), 2) << "a new touch may whoosh again";
}

TEST_P(SoftCharacter, HiccupShowsTheCuriousFaceFor350MsAndLiftsTheCentre) {
    auto* centre = object(name() + " Central Ref Point")->getComponent<Rigidbody2D>();
    float before = centre->position().y;
    tapBodyDrawing(20, 60);
    EXPECT_EQ(playsOf("Sounds/hiccup_1"), 1);
    step(3);
    EXPECT_GT(centre->position().y, before + 0.3f);
    stepSeconds(0.25);
    EXPECT_EQ(face(name()), kCurious);
    stepSeconds(0.05);
    EXPECT_EQ(face(name()), kNormal);
}

TEST_P(SoftCharacter, SneezeGoesFromHappyToCuriousToNormal) {
    tapBodyDrawing(60, 80);
    EXPECT_EQ(playsOf("Sounds/sneeze_1"), 1);
    stepSeconds(0.15);
    EXPECT_EQ(face(name()), kSmile);
    stepSeconds(0.1);
    EXPECT_EQ(face(name()), kCurious);
    stepSeconds(0.3);
    EXPECT_EQ(face(name()), kNormal);
}

TEST_P(SoftCharacter, SnoreKeepsTheCuriousFaceForAtLeastFourSeconds) {
    tapBodyDrawing(80, 90);
    EXPECT_EQ(playsOf("Sounds/snore_1"), 1);
    stepSeconds(3.9);
    EXPECT_EQ(face(name()), kCurious);
    tapBodyDrawing(0, 20);
    EXPECT_EQ(playsOf("Sounds/tickle_1"), 0) << "busy snoring";
    stepSeconds(0.4);
    EXPECT_EQ(face(name()), kNormal);
    tapBodyDrawing(0, 20);
    EXPECT_EQ(playsOf("Sounds/tickle_1"), 1);
}

INSTANTIATE_TEST_SUITE_P(AnimalAndVegetable, SoftCharacter, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wm::test
