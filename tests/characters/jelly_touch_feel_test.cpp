// How a soft character feels under a finger: pressed flat at once while a finger rests on it,
// and a soft squish as loud as the bump when it lands.

#include "characters/animal_controller.h"
#include "characters/character_fixture.h"
#include "characters/jelly_touch_feel.h"
#include "platform/softbody/jelly_sprite.h"

namespace wm::test {
namespace {

// One cow at rest on the floor, touched through raw finger events so that the tests can look
// between down, move and up.
class JellyTouchFeelTest : public CharacterFixture {
protected:
    void SetUp() override {
        loadCharacters(
            {character("Cow", "CowController", 0, -2.5f,
                       R"("TalkSound": "Sounds/moo", "TickleSound": "Sounds/tickle_1")")});
        // The cow drops a little when the scene loads; it has to come to rest first, so that this
        // landing is not among the recorded plays.
        settle(1.5);
        recorder().clearPlays();
    }
    JellySprite& jelly() { return *object("Cow")->getComponent<JellySprite>(); }
    Vec2 body() { return pixelOf("Cow/soundsArea"); }
    // Lifts the cow `height` units and lets it fall onto the floor.
    void dropFrom(float height) {
        // Moved through the jelly and not the object's transform, and the plays are cleared before
        // it falls, so only this landing is counted.
        jelly().setPosition({0, -2.5f + height});
        recorder().clearPlays();
        stepSeconds(2);
    }
};

TEST_F(JellyTouchFeelTest, EveryCharacterGetsItsFeel) {
    EXPECT_NE(object("Cow")->getComponent<JellyTouchFeel>(), nullptr);
}

TEST_F(JellyTouchFeelTest, AFingerRestingOnItPressesItFlatInTheSameFrameUntilItLifts) {
    input().touchDown(0, body());
    step();
    EXPECT_GT(jelly().pressSquash(), 0) << "the first frame of the touch shows it";
    stepSeconds(0.5);
    EXPECT_GT(jelly().pressSquash(), 0) << "still pressed while the finger rests";
    input().touchUp(0, body());
    step();
    EXPECT_EQ(jelly().pressSquash(), 0);
}

TEST_F(JellyTouchFeelTest, ADragLetsTheBodyStretchInsteadOfStayingPressed) {
    input().touchDown(0, body());
    step();
    for (int i = 1; i <= 10; ++i) {
        // 25 px a frame, 250 px in all, about 3.5 units. The finger is still down at the checks
        // below, so it is the movement that ends the press and not the lift.
        input().touchMove(0, body() + Vec2{float(i) * 25, 0});
        step();
    }
    EXPECT_EQ(jelly().pressSquash(), 0);
    EXPECT_EQ(playsOf("Sounds/squish_soft"), 0) << "the finger moves it, nothing hits it";
    input().touchUp(0, body() + Vec2{250, 0});
    step();
}

TEST_F(JellyTouchFeelTest, ATouchBesideItDoesNotPressIt) {
    // Far to the right of and above the cow, which rests near x = 0.
    input().touchDown(0, pixelOf(Vec2{5, 2}));
    step();
    EXPECT_EQ(jelly().pressSquash(), 0);
}

TEST_F(JellyTouchFeelTest, LandingSquishesOnceAndAHigherFallSquishesLouder) {
    stepSeconds(1);
    EXPECT_EQ(playsOf("Sounds/squish_soft"), 0) << "resting is silent";
    dropFrom(1.5f);
    EXPECT_GE(playsOf("Sounds/squish_soft"), 1);
    // Kept before the second drop, because dropFrom() clears the plays and volumeOf() reads the
    // last one.
    float low = volumeOf("Sounds/squish_soft");
    dropFrom(7);
    EXPECT_GE(playsOf("Sounds/squish_soft"), 1);
    EXPECT_GT(volumeOf("Sounds/squish_soft"), low);
}

} // namespace
} // namespace wm::test
